#include "engine/ui/Image.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "playtest/Sight.h"
#include "rewards/gifts/GiftsForAdsSystem.h"
#include "support/game/LaunchFixture.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/season/SeasonPassWindowMediator.h"

namespace {

// The gifts page of the season pass, at the rank where the pass opens.
class LurvanGiftViewsTest : public LaunchFixture {
protected:
    LurvanGiftViewsTest() { LaunchAtSeasonPassRank(); }
    ~LurvanGiftViewsTest() override { EXPECT_EQ(State()["errors"], 0); }

    void ShowGifts() {
        OpenSeasonPassWindow(SeasonPassWindowPanel::FreeGifts);
        game->Wait(1);
    }
    static Color PictureColor(std::string_view gift) {
        const auto window = Systems::Get<CanvasUISystem>()->GetWindowInstance("SeasonPassWindow");
        return window->Node()
            .FindDescendant(std::string(gift))
            ->FindDescendant("Picture")
            ->GetComponent<Image>()
            ->GetColor();
    }
};

}  // namespace

TEST_F(LurvanGiftViewsTest, TheRowCountsTheVideosAndDimsWhatWasTaken) {
    for (int i = 0; i < 4; ++i) EventsManager::SendEvent(GiftsForAdsSystem::AdWatched());
    ShowGifts();
    EXPECT_TRUE(Sight::ShowsText("4/10"));
    EXPECT_TRUE(Sight::ShowsText("Watch 10 videos for the chest")) << "while the chest is locked";
    EXPECT_EQ(PictureColor("AdGift0"), Color::White());

    // The row of gifts for videos starts at the foot of the page: bring it up as a player would (the input counts up
    // from the bottom of the screen).
    game->Drag({270, 160}, {270, 460});
    game->Wait(1);
    game->Tap("AdGift0/Watch");
    game->Wait(3);
    for (const char* name : {"ChestTap", "Continue", "Collect"}) {
        try {
            game->Tap(name);
        } catch (const PlaytestFailure&) {
        }
        game->Wait(0.8);
    }
    EXPECT_EQ(Systems::Get<GiftsForAdsSystem>()->CurrentReward(), 1);
    EXPECT_TRUE(Sight::ShowsText("5/10")) << "the video for the gift counts too";
    EXPECT_NE(PictureColor("AdGift0"), Color::White());
}
