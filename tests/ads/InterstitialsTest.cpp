/*
 * Checks when the end of a reward's popup brings an interstitial: the rank, the number of claims,
 * the delay since the last ad and a purchase can each hold it back. One fixture changes the
 * settings directly and sends the popup's event by hand, for quick cases. The other runs the game
 * against a service of its own, so that the shipped settings arrive the way a player's would.
 */
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/IVideoAd.h"
#include "ads/InterstitialSettings.h"
#include "ads/VideoAdFactory.h"
#include "backend/time/TimeSystem.h"
#include "config/DebugSettings.h"
#include "engine/input/KeyCode.h"
#include "framework/events/EventsManager.h"
#include "rewards/kinds/EntitlementRewards.h"
#include "rewards/objectives/Objective.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "server/Service.h"
#include "support/game/RewardsFixture.h"
#include "ui/animation/AnimationSystem.h"

namespace {

namespace fs = std::filesystem;

// Claims the rank's first objective and closes its popup, until an ad has begun or ten seconds have passed.
void ClaimFirstObjective(Playtest& game, const std::function<bool()>& adBegun) {
    const Ref<ObjectiveSystem> objectives = Systems::Get<ObjectiveSystem>();
    // Taken before the objectives are completed, so the claim below is for the one that stood
    // first.
    const ObjectivePtr objective = objectives->CurrentPrestigeObjectives.Items().front();
    objectives->CompleteAllCurrentObjectives();
    objective->ClaimReward(objective->ClaimVisualData(true));
    // The condition is asked before each round, so once an ad has begun no further Escape is sent
    // that could close it.
    for (int i = 0; i < 10 && !adBegun(); ++i) {
        game.Wait(1);
        game.Key(KeyCode::Escape);
    }
}

class InterstitialsTest : public RewardsFixture {
protected:
    InterstitialsTest() {
        Settings().ShowInterstitialAfterRewardClaim = true;
        // Rank 5 is high enough for ads, so a test that wants a refusal has to cause it.
        SetRank(5);
    }

    // A reference to the live settings: a change takes effect in the running game.
    static InterstitialSettings& Settings() { return *GameSettings::GetSetting<InterstitialSettings>(); }

    // Ends a reward's popup that long after the last.
    bool ShowsAdAfter(double seconds, bool popupAsksForOne = true) {
        game->Wait(seconds);
        bool started = false;
        // Listens only around the one event, after the wait, so an ad from earlier is not counted.
        // The answer is read as soon as the event returns, so the ad must start within it. An ad
        // that starts is left playing, and later calls wait on from there.
        const Subscription listener = EventsManager::AddListener<VideoStartedGameEvent>([&] { started = true; });
        EventsManager::SendEvent(ChestAnimationGameEvent(false, popupAsksForOne));
        return started;
    }
};

// The game against a service of its own, which switches the after-claim interstitials on with its remote parameter as
// it would for players; everything else is the shipped content and the shipped pacing.
class ShippedPacingTest : public RewardsFixture {
protected:
    // The service's folder lies beside the profile and takes its name, which keeps the two apart.
    ShippedPacingTest() : _folder(options.profile.string() + "-service") {
        const fs::path shipped = Service::ShippedContent();
        fs::create_directories(_folder / "content");
        // Links everything except the server folder, which is copied because one of its files is
        // rewritten below. Writing through a link would change the shipped content.
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "server")
                fs::create_directory_symlink(entry.path(), _folder / "content" / entry.path().filename());
        fs::create_directory_symlink(shipped.parent_path() / "generated", _folder / "generated");
        fs::copy(shipped / "server", _folder / "content/server");
        nlohmann::json parameters = nlohmann::json::parse(std::ifstream(shipped / "server/remote-parameters.json"));
        parameters["SHOW_INTERSTITIAL_AFTER_REWARD_CLAIM"] = "TRUE";
        // The stream is a temporary, so the file is complete and closed before the service starts.
        std::ofstream(_folder / "content/server/remote-parameters.json") << parameters.dump();

        _service =
            std::make_unique<Service>(Service::Options{.dataFolder = _folder / "data", .content = _folder / "content"});
        // Started before its address and certificate are asked for and handed to the game.
        _service->Start();
        options.service = {"--server", _service->BaseUrl(), "--trust", _service->CertificateFile().string()};
        LaunchToReady();
    }
    ~ShippedPacingTest() override {
        // The game goes first because it talks to the service, and the folder last because the
        // service keeps its data there. Removing the folder deletes the links, not what they point
        // to.
        game.reset();
        _service.reset();
        fs::remove_all(_folder);
    }

    static DateTime Now() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }
    // Reloads the club at that rank and listens to the ads of the reloaded game.
    void ReloadAndListenAtRank(int rank) {
        ReloadAtRank(rank);
        // Drops the earlier listeners, so a second reload does not count each ad twice.
        _listeners.Clear();
        _listeners += EventsManager::AddListener<VideoStartedGameEvent>([this](const VideoAdGameEvent& ad) {
            if (ad.AdType == IVideoAd::Interstitial) ++interstitials;
            // Cleared by an ad of any kind, so a value here means that an ad was watched to its
            // end and none has started since.
            lastAdEnded.reset();
        });
        _listeners += EventsManager::AddListener<VideoWatchedWithSuccessGameEvent>([this] { lastAdEnded = Now(); });
        _listeners += EngineLog::Listen([this](LogLevel, std::string_view line) {
            if (line.find("Interstitial is disabled") != std::string_view::npos) lastRefusal = line;
        });
    }
    // The end of a reward's popup as the animation queue announces it, and time for an ad it brings to play out.
    void EndRewardAnimation() {
        // Whatever refusal is found afterwards belongs to this popup.
        lastRefusal.clear();
        EventsManager::SendEvent(ChestAnimationGameEvent(false, true));
        game->Wait(2);
    }
    // Stops on the first frame later than the moment, not on the moment itself; a moment already
    // past takes no step.
    void RunUntil(DateTime moment) {
        while (Now() <= moment) game->Step();
    }

    int interstitials = 0;
    std::optional<DateTime> lastAdEnded;
    std::string lastRefusal;

private:
    fs::path _folder;
    std::unique_ptr<Service> _service;
    DisposableGroup _listeners;
};

}  // namespace

TEST_F(ShippedPacingTest, WaitForTheFourthRankItsFirstObjectiveAndThirtySecondsAfterTheLastAd) {
    const InterstitialSettings& settings = *GameSettings::GetSetting<InterstitialSettings>();
    // These three checks guard the numbers used below: if the shipped pacing changes, the test
    // stops here instead of failing in a confusing place.
    ASSERT_TRUE(settings.ShowInterstitialAfterRewardClaim) << "the service's parameter switches them on";
    ASSERT_EQ(settings.NumRewardClaimsWithoutInterstitial, 0);
    ASSERT_EQ(settings.MinimumDelayBetweeenInsterstitialsSeconds, 30);

    ReloadAndListenAtRank(3);
    EndRewardAnimation();
    EXPECT_EQ(interstitials, 0);
    EXPECT_THAT(lastRefusal, testing::HasSubstr("too low rank"));

    ReloadAndListenAtRank(4);
    EndRewardAnimation();
    EXPECT_EQ(interstitials, 0);
    EXPECT_THAT(lastRefusal, testing::HasSubstr("small number of missions"));

    // With the first objective claimed, the same rank now gets its ad.
    ClaimFirstObjective(*game, [&] { return interstitials > 0; });
    EXPECT_EQ(interstitials, 1);
    game->Until("the interstitial's end", [&] { return lastAdEnded.has_value(); });

    // Every claim now waits for the delay, which counts from the end of the last ad of any kind.
    for (const bool rewardedVideo : {false, true}) {
        SCOPED_TRACE(rewardedVideo ? "after a rewarded video" : "after an interstitial");
        if (rewardedVideo) {
            VideoAdFactory::CreateAd().TryShowVideoAd({}, {}, AdRewardType::TimeWarp,
                                                      VideoPlacement::Video_FreeTimeWarp);
            // The video's start has already cleared the value within the call, so this waits for
            // its end and not for the earlier interstitial's.
            game->Until("the video's end", [&] { return lastAdEnded.has_value(); });
        }
        const int before = interstitials;
        // Copied, because the next ad clears the original.
        const DateTime ended = *lastAdEnded;
        // A claim is refused after 20 seconds and another at 29.9, yet the ad still comes soon
        // after 30: a refused claim does not start the delay anew.
        RunUntil(ended.AddSeconds(20));
        EndRewardAnimation();
        RunUntil(ended.AddSeconds(29.9));
        EndRewardAnimation();
        EXPECT_EQ(interstitials, before);
        EXPECT_THAT(lastRefusal, testing::HasSubstr("too short time from previous video"));

        RunUntil(ended.AddSeconds(30));
        EndRewardAnimation();
        EXPECT_EQ(interstitials, before + 1) << "a frame after the thirtieth second";
        game->Until("the interstitial's end", [&] { return lastAdEnded.has_value(); });
    }
}

TEST_F(InterstitialsTest, AreSpacedByClaimsAndByTime) {
    Settings().NumRewardClaimsWithoutInterstitial = 1;
    Settings().MinimumDelayBetweeenInsterstitialsSeconds = 3;
    // The first claim is the one let off. A popup that does not ask for an ad brings none, and the
    // next that asks does.
    EXPECT_FALSE(ShowsAdAfter(0));
    EXPECT_FALSE(ShowsAdAfter(0, false));
    EXPECT_TRUE(ShowsAdAfter(0));

    EXPECT_FALSE(ShowsAdAfter(0));
    EXPECT_FALSE(ShowsAdAfter(3.5)) << "the delay counts from the end of the last ad";
    // This claim and the next come with no wait between them, so the number of claims decides
    // here, not the delay. The claims refused during the delay have not used up the one let off.
    EXPECT_FALSE(ShowsAdAfter(1));
    EXPECT_TRUE(ShowsAdAfter(0));
}

// A start that played on the device's clock takes the service's once it answers: the game's time jumps, which is no
// time that passed, and the last ad keeps its distance.
TEST_F(InterstitialsTest, TheDelayAfterTheLastAdStandsWhenTheClockIsSetRight) {
    Settings().NumRewardClaimsWithoutInterstitial = 0;
    Settings().MinimumDelayBetweeenInsterstitialsSeconds = 30;
    DebugSettings& debug = *GameSettings::GetSetting<DebugSettings>();
    debug.SetUseDeviceTime(true);
    // Only the event is sent, with no video played: it is what marks the end of the last ad.
    EventsManager::SendEvent(
        VideoWatchedWithSuccessGameEvent(IVideoAd::Video, AdRewardType::None, VideoPlacement::Video_Boost_Tier1));
    // The clock jumps 3600 seconds against a delay of 30. Unless the last ad's time moves along
    // with it, the delay would seem long over.
    debug.SetTimeServerOffsetInSeconds(3600);
    EventsManager::SendEvent(ClockSetGameEvent{.Moved = TimeSpan::FromHours(1)});
    EXPECT_FALSE(ShowsAdAfter(0));
    EXPECT_TRUE(ShowsAdAfter(31));
}

TEST_F(InterstitialsTest, SpareBeginnersAndThoseWhoPaid) {
    for (const int rank : {3, 4}) {
        SetRank(rank);
        EXPECT_FALSE(ShowsAdAfter(0));
    }
    // Back at a rank that gets ads, so only the purchase can hold this one back.
    SetRank(5);
    RemoveAdsReward().ClaimReward(std::nullopt, GainType::Purchased);
    EXPECT_FALSE(ShowsAdAfter(0));
}

TEST_F(InterstitialsTest, FollowAClaimedObjectiveAfterTheClubIsReloaded) {
    ReloadAtRank(5);
    // Set again after the reload, so the test does not depend on the constructor's value lasting
    // through it.
    Settings().ShowInterstitialAfterRewardClaim = true;
    int started = 0;
    const Subscription listener = EventsManager::AddListener<VideoStartedGameEvent>([&] { ++started; });
    ClaimFirstObjective(*game, [&] { return started > 0; });
    // Exactly one ad, though the popup is closed with repeated presses.
    EXPECT_EQ(started, 1);
}
