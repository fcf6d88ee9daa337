/*
 * Sends requests through the front for videos and interstitials, and compares the exact order of
 * callbacks and events in one shared log. A script decides what the ad network does: whether it
 * has an ad, how long it plays and how it ends. When the network has nothing, the maker's own
 * games may fill in, so tests of a true lack of ads close that way too. Time is the game's
 * simulated clock, except where a real service has to answer.
 */
#include <chrono>
#include <thread>

#include "ads/HouseAdsSettings.h"
#include "ads/VideoAd.h"
#include "ads/VideoAdFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/render/flat/ShownPicture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventsManager.h"
#include "platform/ads/Mediation.h"
#include "playtest/Sight.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/crosspromo/CrossPromoService.h"
#include "sdk/crosspromo/view/AdCards.h"
#include "sdk/ui/IUIService.h"
#include "server/Service.h"
#include "support/game/RewardsFixture.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/localization/Localize.h"
#include "windows/ads/PlaceholderAdWindow.h"

namespace {

// A player who has every one of the maker's games: the cross-promotion has nothing to fill with either.
class EveryGameInstalled final : public Helvanta::CrossPromo::IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    // This refusal is what leaves the cross-promotion with no ad to show.
    bool CanShowAd(const Helvanta::CrossPromo::IAdFilterArgs&) override { return false; }
    std::string GetIosSchema(const Helvanta::CrossPromo::IAdFilterArgs&) override { return {}; }
    bool IsTargetAppNotInstalled(const Helvanta::CrossPromo::IAdFilterArgs&) override { return false; }
    void AddToFilter(const Helvanta::CrossPromo::IAdFilterArgs&) override {}
};

// Writes down, in order, the callbacks and the ad events of the front.
class VideoAdTest : public RewardsFixture {
protected:
    VideoAdTest() { ListenToAds(); }

    // Neither the ad network nor the maker's own games have an ad to give.
    void RelaunchWithoutFill() {
        // Set before the launch, so the new game starts without ads. The filter and the listeners
        // come after it, because they belong to the game just launched.
        adScript.fill = 0;
        LaunchToReady();
        Core::GetService<Helvanta::CrossPromo::CrossPromoService>()->SetAdFilter(
            std::make_shared<EveryGameInstalled>());
        ListenToAds();
    }
    void ListenToAds() {
        // Cleared first, so calling this again does not log each event twice.
        _listeners.Clear();
        Listen<VideoStartedGameEvent>("started");
        Listen<VideoWatchedWithSuccessGameEvent>("watched");
        Listen<VideoFailedGameEvent>("failed");
        Listen<VideoCancelledGameEvent>("cancelled");
    }

    // The script of the running game, where a change works at once; adScript is set ahead of a
    // launch instead.
    static Mediation::Script& Script() { return Engine::Get<Mediation>().Scripted(); }
    static IVideoAd& Ads() { return VideoAdFactory::CreateAd(); }

    IVideoAd::Callback Note(std::string what) {
        // The text is copied because the callback may run long after this call.
        return [this, what] { log.push_back(what); };
    }
    void Video(VideoPlacement placement = VideoPlacement::Video_FreeTimeWarp) {
        // The log tells payment and failure apart by these two texts; a cancelled video writes
        // neither.
        Ads().TryShowVideoAd(Note("paid"), Note("fail callback"), AdRewardType::TimeWarp, placement);
    }
    // Seconds of game time until the lock goes, at most `limit`.
    double SecondsLocked(double limit) {
        // Checked every 0.1 seconds, so the result can be slightly longer than the real lock; the
        // tests allow for that with an upper bound of 3.5 for a lock of 3. A lock that stays gives
        // at least the limit.
        const double start = Time::GameTime();
        while (IsOpen("LockView") && Time::GameTime() - start < limit) game->Wait(0.1);
        return Time::GameTime() - start;
    }

    // Waits until the maker's own games have a video ready, for when no network has one.
    void AwaitHouseAd() {
        const auto ready = [] {
            return Core::GetService<Helvanta::CrossPromo::CrossPromoService>()->IsAdAvailable(
                Helvanta::CrossPromo::AdUnit::Rewarded);
        };
        // Tries for up to 20 seconds of game time, in 80 steps of a quarter.
        for (int step = 0; step < 80 && !ready(); ++step) game->Wait(0.25);
        // A failed assertion leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(ready());
        game->Wait(2);
    }

    std::vector<std::string> log;

private:
    template <class Event>
    void Listen(std::string what) {
        _listeners += EventsManager::AddListener<Event>([this, what](const Event& event) {
            // Writes entries such as "started video Video_FreeTimeWarp": what happened, the kind
            // of ad and the placement.
            log.push_back(what + " " + event.AdType + " " + std::string(Enum::Name(event.Placement)));
        });
    }

    DisposableGroup _listeners;
};

using testing::ElementsAre;

}  // namespace

TEST_F(VideoAdTest, AWatchedVideoPaysOnceBeforeItIsAnnounced) {
    Script().adSeconds = 2;
    Video();
    game->Wait(0.5);
    EXPECT_TRUE(IsOpen("LockView"));
    EXPECT_TRUE(IsOpen("PlaceholderAdWindow"));
    EXPECT_TRUE(Engine::Get<Mediation>().Playing());
    // Three seconds after the request, a video of two has ended and closed by itself.
    game->Wait(2.5);
    EXPECT_FALSE(IsOpen("LockView"));
    EXPECT_FALSE(IsOpen("PlaceholderAdWindow"));
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp"));
}

// Left open at its end, a rewarded video tells the player that the reward is theirs, and pays it as it closes.
TEST_F(VideoAdTest, AVideoLeftOpenAtItsEndSaysTheRewardIsEarned) {
    Script().adSeconds = 2;
    // Holds the window open past the end, so that earning the reward and being paid can be seen
    // apart.
    Script().closeByItself = false;
    const auto saysEarned = [] { return Sight::ShowsText(Localize::Text("ad_reward_earned")); };
    Video();
    game->Wait(1.5);
    EXPECT_FALSE(saysEarned()) << "not while it plays";
    game->Wait(1.5);
    EXPECT_TRUE(saysEarned());
    // The reward is announced but not yet paid: nothing is logged until the window closes.
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp"));
    game->Tap("PlaceholderAdWindow/Close");
    game->Wait(1);
    EXPECT_FALSE(IsOpen("PlaceholderAdWindow"));
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp"));
}

TEST_F(VideoAdTest, WithoutFillTheLockWaitsThreeSecondsThenFails) {
    RelaunchWithoutFill();
    Video(VideoPlacement::Video_Store_DailyChest);
    // Measures the wait for a video that never comes. The failure event is sent before the
    // caller's own callback.
    const double locked = SecondsLocked(10);
    EXPECT_GE(locked, 3.0);
    EXPECT_LE(locked, 3.5);
    EXPECT_THAT(log, ElementsAre("started video Video_Store_DailyChest", "failed video Video_Store_DailyChest",
                                 "fail callback"));
}

TEST_F(VideoAdTest, ABoostByVideoWithoutFillShowsTheLockThenSaysThereIsNoVideo) {
    RelaunchWithoutFill();
    game->Run("cheat GoTo ProductionBoost");
    game->Wait(1);
    game->Run("tap Renew");  // the first boost is free
    game->Wait(1);
    // The second renewal needs a video, which is what brings up the lock.
    game->Run("tap Renew");
    ASSERT_TRUE(IsOpen("LockView"));
    const double locked = SecondsLocked(10);
    EXPECT_GE(locked, 3.0);
    EXPECT_LE(locked, 3.5);
    EXPECT_TRUE(IsOpen("GeneralInfoWindow"));
    // Reads the texts on screen, to find the message in the player's language.
    const auto seen = game->Run("see");
    std::vector<std::string> texts;
    for (const auto& text : seen["texts"]) texts.push_back(text["text"]);
    EXPECT_THAT(texts, testing::Contains(Localize::Text(VideoAdFactory::FailedToPlayAdLocKey)));
    // No callback text appears here, since the window made the request and not the helper.
    EXPECT_THAT(log, ElementsAre("started video Video_Boost_Tier2", "failed video Video_Boost_Tier2"));
}

TEST_F(VideoAdTest, AVideoClosedEarlyPaysNothingAndTellsNoCaller) {
    Script().outcome = Mediation::Outcome::CloseEarly;
    Script().adSeconds = 2;
    Video();
    game->Wait(3);
    EXPECT_FALSE(IsOpen("LockView"));
    // Neither callback runs: closing early is not a failure, so the caller hears of it only
    // through the event.
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "cancelled video Video_FreeTimeWarp"));

    log.clear();
    // A second request proves that the cancelled one left nothing behind to block the front.
    Script().outcome = Mediation::Outcome::Watch;
    Video();
    game->Wait(3.5);
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp"))
        << "the front works again";
}

TEST_F(VideoAdTest, ARequestMadeInsideAFailCallbackIsAnswered) {
    LetVideos(false);
    Ads().TryShowRewardedInterstitial(
        {},
        [this] {
            // The new request is made while the first is still reporting its failure. It must be
            // accepted, so the first has to be cleared away before its callback runs.
            log.push_back("fall back");
            LetVideos(true);
            Video();
        },
        AdRewardType::TimeWarp, VideoPlacement::Video_FreeTimeWarp);
    game->Wait(4);
    EXPECT_FALSE(IsOpen("LockView"));
    EXPECT_THAT(log,
                ElementsAre("started video_int Video_FreeTimeWarp", "failed video_int Video_FreeTimeWarp", "fall back",
                            "started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp"));
}

TEST_F(VideoAdTest, OneRequestAtATimeAndDisposeEndsTheWait) {
    RelaunchWithoutFill();
    Video();
    // The second request is refused within the call, without a started event, and its own callback
    // is told. The first goes on waiting.
    Ads().TryShowVideoAd(Note("second paid"), Note("second refused"), AdRewardType::Gold,
                         VideoPlacement::Video_Store_DailyGold);
    EXPECT_THAT(
        log, ElementsAre("started video Video_FreeTimeWarp", "failed video Video_Store_DailyGold", "second refused"));
    game->Wait(1);
    EXPECT_TRUE(IsOpen("LockView")) << "the first request keeps its lock";

    log.clear();
    Ads().Dispose();
    game->Wait(0.5);
    EXPECT_FALSE(IsOpen("LockView"));
    // An ad becomes available again, and four seconds go by, longer than the three of the wait.
    // Had the dropped wait lived on, it would now show the ad.
    Script().fill = 1;
    game->Wait(4);
    EXPECT_FALSE(Engine::Get<Mediation>().Playing()) << "the dropped wait shows nothing";
    EXPECT_THAT(log, ElementsAre("cancelled video Video_FreeTimeWarp"));

    // The network's fill is back. A request while the selection still tries the maker's games to their limit may
    // fail; the network serves the next.
    for (int tries = 0; tries < 3; ++tries) {
        log.clear();
        Video();
        // Two entries mean a start and some answer. The extra second lets the rest arrive, as the
        // watched event comes after the payment.
        game->Until("an answer", [&] { return log.size() >= 2; }, 30);
        game->Wait(1);
        if (std::ranges::count(log, "paid") > 0) break;
    }
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp"));
}

TEST_F(VideoAdTest, AHouseAdInPlaceOfAMissingVideoClosesWithTheBackKey) {
    adScript.fill = 0;
    LaunchToReady();
    ListenToAds();
    // Looked up afresh at each call, because the service or its window may not exist yet.
    const auto page = [] {
        const Ref<Helvanta::UI::IUIService> ui = Core::GetService<Helvanta::UI::IUIService>();
        return ui ? ui->GetWindow<Helvanta::CrossPromo::CrossPromoPageWindow>() : nullptr;
    };
    const auto onScreen = [&] { return page() && (page()->IsVisible() || page()->IsShowing()); };
    // The back key is tried in both phases of the page, as a press during its entrance could
    // otherwise be lost and leave the player under the lock.
    for (const bool comingUp : {false, true}) {
        SCOPED_TRACE(comingUp ? "while the page comes up" : "once it is up");
        log.clear();
        ASSERT_NO_FATAL_FAILURE(AwaitHouseAd());

        Video();
        const auto pressNow = [&] { return page() && (comingUp ? page()->IsShowing() : page()->IsVisible()); };
        // Steps of 0.02 seconds are fine enough to catch the page during its short entrance. It
        // gives up after four seconds.
        for (int step = 0; step < 200 && !pressNow(); ++step) game->Wait(0.02);
        ASSERT_TRUE(pressNow()) << "the maker's own game fills in for the ad network";
        game->Run("key Escape");
        game->Wait(1);
        EXPECT_FALSE(onScreen());
        EXPECT_FALSE(IsOpen("LockView")) << "the player is not left under the lock";
        // Leaving by the back key before the countdown ends counts as closing early, so nothing is
        // paid.
        EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "cancelled video Video_FreeTimeWarp"));
    }
}

// The maker's own game in place of a missing video counts down to its reward too, says when it is earned, and pays it
// as it closes.
TEST_F(VideoAdTest, AHouseAdInPlaceOfAMissingVideoSaysWhenItsRewardIsEarned) {
    adScript.fill = 0;
    LaunchToReady();
    ListenToAds();
    ASSERT_NO_FATAL_FAILURE(AwaitHouseAd());
    const auto saysEarned = [] { return Sight::ShowsText(Localize::Text("ad_reward_earned")); };

    Video();
    game->Wait(2);
    EXPECT_FALSE(saysEarned()) << "not while it counts down";
    // With the two seconds already waited, this allows for the time the page needs to come up
    // before its full countdown.
    game->Wait(Helvanta::CrossPromo::CrossPromoPageWindow::RewardSeconds);
    EXPECT_TRUE(saysEarned());
    game->Tap("CrossPromoPage/Close");
    game->Wait(1);
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp"));
}

// The maker's games came down once; then no network has an ad, and the service is stopped or the phone has no
// connection at all. The kept house ad comes up while the lock waits for a video, not after it gave up.
TEST_F(VideoAdTest, AKeptHouseAdFillsInForAMissingVideoWithTheServiceStoppedOrOffline) {
    // Its data lies within the profile, and it runs only long enough for the game to fetch and
    // keep a house ad.
    auto service = std::make_unique<Service>(
        Service::Options{.dataFolder = options.profile / "standalone", .content = Service::ShippedContent()});
    service->Start();
    options.service = {"--server", service->BaseUrl(), "--trust", service->CertificateFile().string()};
    LaunchToReady();
    const auto houseAdReady = [] {
        return Core::GetService<Helvanta::CrossPromo::CrossPromoService>()->IsAdAvailable(
            Helvanta::CrossPromo::AdUnit::Rewarded);
    };
    // The service answers in real time, the game runs on its simulated clock.
    for (int step = 0; step < 600 && !houseAdReady(); ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        game->Wait(0.1);
    }
    ASSERT_TRUE(houseAdReady());
    game->Wait(3);
    // The game quits before its service is stopped. The profile stays, and with it the ad that the
    // next launches must find.
    game->Quit();
    service.reset();

    const auto page = [] {
        const Ref<Helvanta::UI::IUIService> ui = Core::GetService<Helvanta::UI::IUIService>();
        return ui ? ui->GetWindow<Helvanta::CrossPromo::CrossPromoPageWindow>() : nullptr;
    };
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "with the service stopped");
        // The first round keeps the address of the service now stopped; only the second tells the
        // game that there is no connection.
        if (offline) options.service = {"--offline"};
        adScript.fill = 0;
        LaunchToReady();
        ListenToAds();
        log.clear();
        game->Wait(2);

        Video();
        // The loop below also ends when the lock goes, so an ad given up on fails at the assertion
        // rather than after ten seconds.
        const double start = Time::GameTime();
        while (!(page() && page()->IsVisible()) && IsOpen("LockView") && Time::GameTime() - start < 10) game->Wait(0.1);
        ASSERT_TRUE(page() && page()->IsVisible()) << "the house ad is not shown; " << ::testing::PrintToString(log);
        // The ad must come while the front is still waiting for a video.
        EXPECT_LT(Time::GameTime() - start, VideoAd::ReadySeconds);
        game->Run("key Escape");
        game->Wait(1);
        EXPECT_FALSE(IsOpen("LockView"));
        EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "cancelled video Video_FreeTimeWarp"));
        // Each round needs a launch of its own to meet its kind of missing service.
        game->Quit();
    }
}

TEST_F(VideoAdTest, InterstitialsAskTheirGatesAndFailAtOnceWhenNothingIsLoaded) {
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::DisableInterstitials, PrefsTypeEnum::Store, 1);
    Ads().TryShowInterstitial(Note("closed"), Note("fail callback"), AdRewardType::None,
                              VideoPlacement::Interstitial_RewardClaim);
    // A refusal at the gate is silent: no event and neither callback.
    EXPECT_THAT(log, testing::IsEmpty());

    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::DisableInterstitials, PrefsTypeEnum::Store, 0);
    // The gate is open again, but the network now fails to show its ad.
    Script().outcome = Mediation::Outcome::DisplayFail;
    Ads().TryShowInterstitial(Note("closed"), Note("fail callback"), AdRewardType::None,
                              VideoPlacement::Interstitial_RewardClaim);
    game->Wait(2);
    EXPECT_THAT(log, ElementsAre("started interstitial Interstitial_RewardClaim",
                                 "failed interstitial Interstitial_RewardClaim", "fail callback"))
        << "a show that fails ends once, and the lock goes";
    EXPECT_FALSE(IsOpen("LockView"));

    log.clear();
    Script().outcome = Mediation::Outcome::Watch;
    // Two seconds of play between the failed show and the next request.
    game->Wait(2);
    Ads().TryShowInterstitial(Note("closed"), Note("fail callback"), AdRewardType::None,
                              VideoPlacement::Interstitial_RewardClaim);
    game->Wait(2);
    // For an interstitial the first callback means that it has closed, and it runs before the
    // watched event.
    EXPECT_THAT(log, ElementsAre("started interstitial Interstitial_RewardClaim", "closed",
                                 "watched interstitial Interstitial_RewardClaim"));
}

TEST_F(VideoAdTest, DeveloperModeSkipsVideosAndInterstitials) {
    CommonCheatsScript::DeveloperMode() = true;
    Video();
    Ads().TryShowInterstitial(Note("closed"), Note("fail callback"), AdRewardType::None,
                              VideoPlacement::Interstitial_RewardClaim);
    // Put back before the checks, so the mode does not reach beyond these two requests.
    CommonCheatsScript::DeveloperMode() = false;
    // The video pays at once without a started event, while the interstitial leaves no trace at
    // all, not even its callback.
    EXPECT_THAT(log, ElementsAre("paid", "watched video Video_FreeTimeWarp"));
    EXPECT_FALSE(Engine::Get<Mediation>().Playing());
}

// The house ad's icon is decoded on a worker once the ad has loaded, at the size the window shows it: the window
// shows it from its first frame on screen, and lets it go once it has hidden.
TEST_F(VideoAdTest, AHouseAdsIconIsThereFromItsFirstFrameAndGoesWithIt) {
    Script().adSeconds = 1;
    const auto window = [] { return Scene::FindFirst<PlaceholderAdWindow>(true); };
    // The second round shows that an icon let go after the first ad is decoded in time for the
    // next.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the window's first time" : "again");
        game->Wait(1);
        int ahead = 0;
        for (const HouseAdsSettings::Game& house : HouseAdsSettings::Current().games)
            ahead += ShownPicture::Want(house.icon, PlaceholderAdWindow::IconPixels())->IsSettled();
        // Only a picture that is already held counts as settled, so this finds the icons prepared
        // before any window opened.
        EXPECT_EQ(ahead, 2) << "the icons of the ads loaded, an interstitial and a video, decoded ahead, and no other";
        Video();
        const auto onScreen = [&] {
            return window() && (window()->AnimationStatus() == UIAnimStatus::Showing ||
                                window()->AnimationStatus() == UIAnimStatus::Shown);
        };
        // Goes frame by frame so that the check falls on the first frame on screen; a longer wait
        // would hide an icon that came late.
        for (int frame = 0; frame < 120 && !onScreen(); ++frame) game->Step();
        ASSERT_TRUE(onScreen());
        const Ref<Image> icon = window()->Node().FindDescendant("Art")->Find("Icon")->GetComponent<Image>();
        game->Draw();
        ASSERT_TRUE(icon->GetSprite().GetTexture()) << "the window's own picture, not the game's icon";
        const std::string title = window()->Node().FindDescendant("Title")->GetComponent<Text>()->GetText();
        // Finds the game by the title in the window, as the ad does not say which it chose. The
        // title must be in the list, since the result is used without a check.
        const HouseAdsSettings::Game& shown =
            *std::ranges::find(HouseAdsSettings::Current().games, title, &HouseAdsSettings::Game::title);
        // For an icon painted 80 pixels wide, a sprite 80 to 120 wide passes.
        EXPECT_GE(icon->GetSprite().Size().x, icon->PaintedPixels().x);
        EXPECT_LE(icon->GetSprite().Size().x, 1.5f * icon->PaintedPixels().x) << "larger than it is shown";

        // An ad of one second has long ended after three, and the window has hidden.
        game->Wait(3);
        EXPECT_FALSE(IsOpen("PlaceholderAdWindow"));
        EXPECT_FALSE(icon->GetSprite().GetTexture()) << "kept while hidden";
        // Held by nobody, the picture asked for again is decoded anew.
        EXPECT_FALSE(ShownPicture::Want(shown.icon, icon->PaintedPixels())->IsSettled());
    }
    EXPECT_THAT(log, ElementsAre("started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp",
                                 "started video Video_FreeTimeWarp", "paid", "watched video Video_FreeTimeWarp"));
}
