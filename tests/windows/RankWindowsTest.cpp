#include "economy/company/AssemblyCompany.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/CurrentCompany.h"
#include "support/game/LaunchFixture.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/WindowCommands.h"
#include "windows/rank/RankConfirmWindow.h"
#include "windows/rank/RankConfirmWindowMediator.h"

namespace {

class RankWindowsTest : public LaunchFixture {
protected:
    RankWindowsTest() {
        LaunchToReady();
        CloseOffers();
        // Past the first start's news.
        game->Wait(4);
    }
    ~RankWindowsTest() override { EXPECT_EQ(EngineLog::ErrorCount(), 0); }

    bool IsOpen(const std::string& window) {
        const auto windows = game->Run("state")["windows"];
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    }
};

// The window's figures belong to the rank it was opened at. An event club ranks up without a reload, and the window
// would go on counting the new rank's objectives against the old rank.
TEST_F(RankWindowsTest, TheRankWindowClosesAtARankUp) {
    game->Tap("Rank");
    game->Wait(1);
    ASSERT_TRUE(IsOpen("RankWindow"));
    EventsManager::SendEvent(PrestigeIncreasedGameEvent{.PrestigeLevel = 2, .Company = &CurrentCompany::Get()});
    game->Wait(1);
    EXPECT_FALSE(IsOpen("RankWindow"));
}

// The club's confirmation shows both ranks and leaves its chest card as it is.
TEST_F(RankWindowsTest, TheConfirmationShowsBothRanksAndItsChestCard) {
    OpenWindowCommand<IRankConfirmWindow, RankConfirmMediatorData>(RankConfirmMediatorData{}).Execute();
    game->Wait(1);
    const Ref<LurvanRankConfirmWindow> window =
        Systems::Get<CanvasUISystem>()->GetWindowInstance<LurvanRankConfirmWindow>();
    ASSERT_TRUE(window);
    const auto text = [&](std::string_view badge) {
        return window->Node().FindDescendant(badge)->FindDescendant("Label")->GetComponent<Text>()->GetText();
    };
    EXPECT_EQ(text("From"), "1");
    EXPECT_EQ(text("To"), "2");
    EXPECT_TRUE(window->Node().FindDescendant("Chest")->ActiveSelf());
}

}  // namespace
