/*
 * Plays the club at chosen ranks and checks when billboards show, what they report and which
 * touches reach them. Most tests reload at rank 3 or above, where the banners are on, then change
 * one thing: the mode, a purchase, a touch or the time. The counts are taken from the scene's own
 * billboards, so the tests hold for any number of them above zero.
 */
#include "ads/HouseAdsSettings.h"
#include "ads/InterstitialsSystem.h"
#include "ads/VideoAdFactory.h"
#include "ads/billboards/GadsmeAdsSystem.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/render/flat/ShownPicture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/events/EventsManager.h"
#include "platform/ads/BillboardNetwork.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "save/SaveSystem.h"
#include "store/StoreFixture.h"
#include "store/purchases/IStoreFacade.h"
#include "ui/window/HudVisibility.h"
#include "world/input/InputSystem.h"

namespace {

class BillboardsTest : public StoreFixture {
protected:
    static Ref<GadsmeAdsSystem> Billboards() { return Systems::Get<GadsmeAdsSystem>(); }
    // How many billboards the club has, and how many of them show a banner.
    static std::pair<int, int> Shown() {
        int shown = 0;
        const auto& ads = Billboards()->Ads();
        // Each active banner adds one. The child named Banner is switched, while the billboard
        // itself stays in the list, so the first number is the same whether ads show or not.
        for (const Ref<GadsmeAD>& ad : ads) shown += ad->Node().Find("Banner")->ActiveSelf();
        return {static_cast<int>(ads.size()), shown};
    }
};

}  // namespace

TEST_F(BillboardsTest, HiddenAtTheFirstTwoRanksAndShownFromTheThird) {
    const int billboards = Shown().first;
    // Without this check a club with no billboards would pass every comparison below.
    ASSERT_GT(billboards, 0);
    EXPECT_EQ(Shown(), std::pair(billboards, 0));
    ReloadAtRank(2);
    EXPECT_EQ(Shown(), std::pair(billboards, 0)) << "the reloaded club's billboards, and only those";
    ReloadAtRank(3);
    EXPECT_EQ(Shown(), std::pair(billboards, billboards));
    EXPECT_TRUE(Engine::Get<BillboardNetwork>().IsInitialized());

    // Switching the mode acts at once: no frame is stepped before the count.
    Billboards()->SwitchMode(GadsmeAdsMode::Off);
    EXPECT_EQ(Shown(), std::pair(billboards, 0));
    Billboards()->SwitchMode(GadsmeAdsMode::GadsmeAds);
    EXPECT_EQ(Shown(), std::pair(billboards, billboards));
}

// Whoever pays for anything sees no more billboards and no interstitials, but may still watch a video for a reward.
TEST_F(BillboardsTest, APurchaseTakesThemAndInterstitialsAwayAtOnceButLeavesRewardedVideos) {
    ReloadAtRank(5);
    const int billboards = Shown().first;
    ASSERT_GT(billboards, 0);
    ASSERT_EQ(Shown(), std::pair(billboards, billboards));
    // The store is told to approve before the purchase begins.
    Shop().Script(Billing::Outcome::Approve);
    Item("Gold1")->TryToClaim();
    // Waits for the saved flag rather than the end of the purchase, so that the next check sees
    // the very frame in which the flag was set.
    game->Until("the purchase",
                [] { return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::DisableInterstitials) == 1; });
    EXPECT_EQ(Shown(), std::pair(billboards, 0)) << "in the frame that pays for it";
    game->Until("the purchase's end", [] { return IStoreFacade::Current()->UnfinishedPurchases().empty(); });
    // Closes the reward's popups, so that the checks of LockView below start from a clear screen.
    DismissRewards();

    std::vector<std::string> lines, ads;
    DisposableGroup listeners;
    // Listening starts after the purchase, so its own log lines do not get into the exact match
    // below.
    listeners += EngineLog::Listen([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    const auto note = [&](std::string what) {
        // The text is copied into the listener, which outlives this call; the list is shared by
        // reference.
        return [&ads, what](const VideoAdGameEvent& ad) { ads.push_back(what + " " + ad.AdType); };
    };
    listeners += EventsManager::AddListener<VideoStartedGameEvent>(note("started"));
    listeners += EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>(note("watched"));
    listeners += EventsManager::AddListener<VideoFailedGameEvent>(note("failed"));

    Systems::Get<InterstitialsSystem>()->TryShowInterstitial(VideoPlacement::Interstitial_RewardClaim);
    // The refusal is logged within the call, and is the only line logged. Matching the end leaves
    // room for a prefix.
    EXPECT_THAT(lines, testing::ElementsAre(testing::EndsWith("Interstitial is disabled due to store purchases.")));
    // A second of play shows that no ad starts late either.
    game->Wait(1);
    EXPECT_THAT(ads, testing::IsEmpty());
    EXPECT_FALSE(IsOpen("LockView"));

    bool paid = false;
    // The same purchase must not block this path: the reward is paid and no failure callback is
    // given.
    VideoAdFactory::CreateAd().TryShowVideoAd([&] { paid = true; }, {}, AdRewardType::Gold,
                                              VideoPlacement::Video_Store_DailyGold);
    game->Wait(2);
    EXPECT_TRUE(paid);
    EXPECT_THAT(ads, testing::ElementsAre("started video", "watched video"));
    EXPECT_FALSE(IsOpen("LockView"));
}

TEST_F(BillboardsTest, ImpressionsCountForBillboardsOnScreenAtNoRevenue) {
    std::vector<GadsmeAdImpressionGameEvent> impressions;
    ReloadAtRank(3);
    // Subscribed after the reload, so only impressions of the reloaded club are counted.
    const Subscription listener = EventsManager::AddListener<GadsmeAdImpressionGameEvent>(
        [&](const GadsmeAdImpressionGameEvent& impression) { impressions.push_back(impression); });
    game->Wait(2);
    const std::size_t billboards = Billboards()->Ads().size();
    ASSERT_GT(billboards, 0u);
    ASSERT_EQ(impressions.size(), billboards) << "each billboard is seen at the head of the club";
    EXPECT_EQ(impressions[0].currency, "USD");
    EXPECT_EQ(impressions[0].netRevenue, 0);
    // Seven seconds in all, still with one impression for each billboard, so staying in view does
    // not count again.
    game->Wait(5);
    EXPECT_EQ(impressions.size(), billboards) << "once for each game shown";

    // Emptied so that anything found at the end came after the switch.
    impressions.clear();
    Billboards()->SwitchMode(GadsmeAdsMode::Off);
    game->Wait(25);
    EXPECT_TRUE(impressions.empty()) << "hidden billboards are not seen";
}

TEST_F(BillboardsTest, OnlyATouchThatBeginsInTheMiddleOfTheScreenReachesABillboard) {
    ReloadAtRank(3);
    const BillboardNetwork& network = Engine::Get<BillboardNetwork>();
    const Vector2 screen = Screen::Size();
    // What the network was told while the pointer was down.
    std::optional<bool> whilePressed;
    game->Watch([&](bool beforeInput) {
        // Read after the frame's input has been handled, when the press has already been judged.
        // The last held frame wins.
        if (!beforeInput && Input::PointerHeld()) whilePressed = network.InteractionsEnabled();
    });
    // Fractions of the screen from the bottom left; the middle runs from a tenth to nine tenths across and from a
    // fifth to four fifths up, its far edges outside.
    const struct {
        float x, y;
        bool reaches;
    } touches[] = {
        {0.1f, 0.2f, true},   {0.5f, 0.5f, true},  {0.1f, 0.5f, true},   {0.5f, 0.79f, true},
        {0.09f, 0.5f, false}, {0.9f, 0.5f, false}, {0.5f, 0.19f, false}, {0.5f, 0.8f, false},
    };
    for (const auto& touch : touches) {
        // Without the reset, a touch that was never noticed could pass on the answer of the one
        // before. An empty value equals neither true nor false, so it fails the check.
        whilePressed.reset();
        game->Hold(Vector2(touch.x * screen.x, touch.y * screen.y), 0.3);
        EXPECT_EQ(whilePressed, touch.reaches) << touch.x << ", " << touch.y;
        EXPECT_TRUE(network.InteractionsEnabled()) << "a touch that ends lets the next one decide";
    }
    // Removes the watcher, which refers to local variables of this test.
    game->Watch({});

    // A dialog over the full bottom HUD, and paused input, keep billboards out of reach.
    EventsManager::SendEvent(HideHudPartGameEvent{.VisiblityFlag = HUDVisibilityFlag::BottomFullHidden});
    EXPECT_FALSE(network.InteractionsEnabled());
    // Showing a different part of the HUD must not lift the block set by the hidden one.
    EventsManager::SendEvent(ShowHudPartGameEvent{.VisiblityFlag = HUDVisibilityFlag::BottomExtraHidden});
    EXPECT_FALSE(network.InteractionsEnabled()) << "the bottom HUD is not back yet";
    // An event with its default flag brings the bottom HUD back.
    EventsManager::SendEvent(ShowHudPartGameEvent{});
    EXPECT_TRUE(network.InteractionsEnabled());
    EventsManager::SendEvent(InputSystem::PauseInputGameEvent{.PauseStatus = true});
    EXPECT_FALSE(network.InteractionsEnabled());
    EventsManager::SendEvent(InputSystem::PauseInputGameEvent{.PauseStatus = false});
    EXPECT_TRUE(network.InteractionsEnabled());
}

// A billboard's icon is decoded on a worker at the size the billboard draws it, never on the spot: its own picture
// stands in until the icon has come, and from then on, across the turn to the next game, every frame drawn shows a
// game's icon. A billboard put away lets its icon go.
TEST_F(BillboardsTest, IconsComeFromAWorkerAtTheirSizeAndGoWithTheBillboard) {
    ReloadAtRank(3);
    std::vector<Ref<Image>> icons;
    for (const Ref<GadsmeAD>& ad : Billboards()->Ads())
        icons.push_back(ad->Node().FindDescendant("Icon")->GetComponent<Image>());
    ASSERT_FALSE(icons.empty());
    // Counts icons over frames: four icons seen through 45 frames give 180 when none is ever
    // missing. Each step is followed by a draw, as it is the drawn picture that matters.
    const auto decoded = [&](int frames) {
        int shown = 0;
        for (int frame = 0; frame < frames; ++frame) {
            game->Step();
            game->Draw();
            for (const Ref<Image>& icon : icons) shown += icon->GetSprite().GetTexture() != nullptr;
        }
        return shown;
    };
    // Gives the icons three frames to arrive; the count itself is not needed here.
    decoded(3);
    for (const Ref<Image>& icon : icons) {
        ASSERT_TRUE(icon->GetSprite().GetTexture()) << "no icon";
        // An icon painted 100 pixels wide must have a sprite 100 to 150 wide: enough to be sharp,
        // without wasting memory.
        EXPECT_GE(icon->GetSprite().Size().x, icon->PaintedPixels().x);
        EXPECT_LE(icon->GetSprite().Size().x, 1.5f * icon->PaintedPixels().x) << "larger than it is shown";
    }

    const Rect first = icons[0]->GetSprite().TextureArea();
    // Stops a second before a creative's full time, so that the turn to the next game falls within
    // the 45 frames drawn next. The changed texture area then proves that the turn took place.
    game->Wait(BillboardNetwork::SecondsPerCreative - 1);
    EXPECT_EQ(decoded(45), 45 * static_cast<int>(icons.size())) << "a frame without a game's icon";
    EXPECT_NE(icons[0]->GetSprite().TextureArea(), first) << "no next game";

    // Held by nobody, a picture asked for again is decoded anew.
    const Vector2 pixels = icons[0]->PaintedPixels();
    // Asks for each game's icon at the size drawn. One that somebody still holds is settled at
    // once, a new request is not. The reference taken here ends with the expression, so counting
    // keeps nothing alive.
    const auto held = [&] {
        int count = 0;
        for (const HouseAdsSettings::Game& house : HouseAdsSettings::Current().games)
            count += ShownPicture::Want(house.icon, pixels)->IsSettled();
        return count;
    };
    EXPECT_GE(held(), static_cast<int>(icons.size()));
    Billboards()->SwitchMode(GadsmeAdsMode::Off);
    // One frame for the billboards to let go of their icons.
    game->Step();
    EXPECT_EQ(held(), 0);
}
