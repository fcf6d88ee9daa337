/*
 * Drives airdrop drones in two ways: in the whole running game, and as a bare drone set in a small
 * template. The game tests load a balance into the live settings, launch a drone by cheat, read
 * which drop it carries, tap it by its scene name, and then check research, player counters,
 * windows and events. Their waits stand for flights, videos and the pause between drones. The bare
 * drone tests step the drone frame by frame and measure position, progress and hum. The balance
 * has to go in before the launch, and the kind is read before the tap.
 */
#include <algorithm>
#include <cmath>

#include "ads/InterstitialSettings.h"
#include "app/Game.h"
#include "config/RemoteConfigDto.h"
#include "economy/boosters/Booster.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "flow/GameFlowSystem.h"
#include "playtest/Sight.h"
#include "rewards/airdrop/AirdropSystem.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "support/SystemsFixture.h"
#include "support/game/RewardsFixture.h"
#include "ui/window/CanvasUISystem.h"
#include "windows/rewards/AirdropDrone.h"
#include "windows/rewards/ClaimAirdropRewardWindow.h"
#include "windows/rewards/LurvanAirdropDrone.h"
#include "world/decor/DecorLoops.h"

namespace {

using Kind = AirdropSettings::DropType;

// Starts with offers closed and launches allowed, so a test body needs just a balance and a
// launch. A test that relaunches the game has to restore this state itself.
class AirdropTest : public RewardsFixture {
protected:
    AirdropTest() {
        CloseOffers();
        drones = Systems::Get<AirdropSystem>();
        // Set by hand because a loaded game decides this by rank: the rank test below finds
        // launches barred at 5 and allowed at 6.
        drones->SetAirdropMayLaunch(true);
    }

    // Drops of research only, 40 for nothing or 100 for a video, with these weights.
    static void Balance(float forFree, float forVideo, std::string_view more = "") {
        // Braces are doubled because fmt takes single ones as places for values. The text in
        // `more` lands right after the last number, so it must open with its own comma. The free
        // cash drop's chance of 1000 dwarfs small research weights, so research coming out shows
        // that cash was not in the draw at all.
        Settings().LoadRemoteConfig(RemoteConfigDto::Parse(fmt::format(
            R"({{"adDrops": {{"cashProductionForFree": [100], "cashProductionForFreeChance": 1000,
                "researchPointsForFree": [40], "researchPointForFreeChance": {},
                "researchPointsForAd": [100], "researchPointForAdChance": {} {}}}}})",
            forFree, forVideo, more)));
    }
    // Gives the live settings of the main club by reference, so what a test loads here is what the
    // running airdrop system draws from.
    static AirdropSettings& Settings() { return *AssemblyCompanySettings::Of("MainComp").Airdrop; }
    static int Research() { return Company().ResearchPoints.Value(); }
    static int Stat(CollectedValueType key) {
        return GameSettings::GetSetting<PlayerStats>()->GetIntValue(key, CollectedContainerType::Total);
    }

    // Launches a drone, and taps it once it has flown in.
    Kind Catch() {
        // The kind is read while the drone is in the air, before the tap uses the drop up. The
        // first wait lets it fly in to where it can be tapped, the second lets the payment or the
        // video window appear. A failed launch ends here with the enum's zero value, because
        // gtest's ASSERT macros can't be used in a function that returns a value.
        drones->CheatLaunchAirdrop();
        EXPECT_TRUE(drones->IsFlying());
        if (!drones->IsFlying()) return {};
        const Kind kind = drones->NextDropType()->dropType;
        game->Wait(2);
        game->Tap("Drone");
        game->Wait(2);
        return kind;
    }

    // Belongs to the game now running: after a relaunch it has to be fetched again, as the rank
    // test does.
    Ref<AirdropSystem> drones;
};

}  // namespace

TEST_F(AirdropTest, TheBalanceSetsTheKindsInOrderAndOnlyWholeDelayRanges) {
    // Two equal bounds pin the delay at exactly 45 s, while [40] is no range and leaves the
    // earlier one in force, here somewhere from 30 up to 90 s. The interstitial switch sits in the
    // same section but ends up in another settings object, checked last.
    Balance(1, 2, R"(, "delayAdWatched": [45, 45], "delayAdDismissed": [40], "enableInterstitials": 0)");
    const AirdropSettings::DropSettings* free = Settings().GetNextReward(Kind::ResearchPointForFree);
    ASSERT_TRUE(free);
    EXPECT_FALSE(free->VideoAdRequired());
    EXPECT_EQ(Settings().GetNextReward(Kind::ResearchPointForAd)->probability, 2);
    // This kind is absent from the balance above, and a kind without a chance is answered with
    // null, which callers have to expect.
    EXPECT_EQ(Settings().GetNextReward(Kind::RandomCardForAd), nullptr) << "no chance";
    EXPECT_EQ(Settings().GetTimeToAirdropIfAdWatched(), 45);
    const float dismissed = Settings().GetTimeToAirdropIfAdDismissed();
    EXPECT_TRUE(dismissed >= 30 && dismissed < 90) << "one bound alone is ignored";
    EXPECT_FALSE(GameSettings::GetSetting<InterstitialSettings>()->ShowInterstitialAfterDeclineDroneReward);

    // Ranks count from 1 and the last value serves all higher ranks: of {5, 7, 9}, rank 1 takes 5,
    // rank 3 takes 9, and so does rank 12. An empty list gives 0 instead of reading past its end.
    const auto valueAt = [](std::vector<int> values, int rank) {
        return AirdropSettings::DropSettings{.dropValuesPerRank = std::move(values)}.GetDropValue(rank);
    };
    EXPECT_EQ(valueAt({5, 7, 9}, 1), 5);
    EXPECT_EQ(valueAt({5, 7, 9}, 3), 9);
    EXPECT_EQ(valueAt({5, 7, 9}, 12), 9);
    EXPECT_EQ(valueAt({}, 2), 0);

    // Loading a config without the adDrops section is expected to raise one error, and the drops
    // loaded at the top of the test must survive it.
    expectedErrors = 1;
    Settings().LoadRemoteConfig(RemoteConfigDto::Parse("{}"));
    EXPECT_TRUE(Settings().GetNextReward(Kind::ResearchPointForFree)) << "a missing section changes nothing";
}

TEST_F(AirdropTest, AFreeDropPaysOnATapAndTheNextDroneWaits) {
    Balance(1, 0);
    // The result hangs on this: with no income the cash drop is out despite its chance of 1000,
    // which leaves free research with its chance of 1, the video kind having 0.
    ASSERT_FALSE(Company().GetIncomePerSecond() > BigValue());
    const EventLog<FreeAirdropClaimedEvent> claimed;
    EXPECT_EQ(Catch(), Kind::ResearchPointForFree) << "no cash while the club earns nothing";
    EXPECT_EQ(Research(), 40);
    EXPECT_EQ(Stat(CollectedValueType::CollectDrones), 1);
    EXPECT_EQ(Stat(CollectedValueType::CollectResearchFromDrones), 40);
    EXPECT_EQ(claimed.size(), 1u);
    EXPECT_FALSE(drones->IsFlying());

    // The log is opened after the catch, so it holds later flights alone. Counting the two seconds
    // at the end of Catch, 27 s have passed at the first check, still under 30, and 97 s at the
    // second, by when another drone must have come.
    const EventLog<AirdropGameEvent> flights;
    game->Wait(25);
    EXPECT_TRUE(flights.empty()) << "at least 30 s pass between two drones";
    game->Wait(70);
    EXPECT_FALSE(flights.empty());
}

TEST_F(AirdropTest, NoKindComesThreeTimesInARow) {
    // The video kind needs a weight above zero, or nothing would be left to take the third place.
    // At 0.0001 against 1 it comes up by chance about once in 10,000 draws, so the first two
    // catches are free in practice and the third shows the rule, not luck.
    Balance(1, 0.0001f);
    EXPECT_EQ(Catch(), Kind::ResearchPointForFree);
    EXPECT_EQ(Catch(), Kind::ResearchPointForFree);
    drones->CheatLaunchAirdrop();
    EXPECT_EQ(drones->NextDropType()->dropType, Kind::ResearchPointForAd);
}

TEST_F(AirdropTest, TheVideoWindowReportsOnceWhenItEndsAndADeclinedKindStaysAway) {
    // The weights are turned round: the video kind all but surely comes first, and the free kind
    // keeps a tiny chance so that it can step in once the other is declined.
    Balance(0.0001f, 1);
    const EventLog<VideoAdAirdropResultEvent> results;
    LetVideos(false);
    ASSERT_EQ(Catch(), Kind::ResearchPointForAd);
    ASSERT_TRUE(IsOpen("ClaimAirdropRewardWindow"));
    // The drone counts as collected at the tap, before the player has chosen. The counter of
    // drones with research, checked further down, stays at 0 because nothing was paid.
    EXPECT_EQ(Stat(CollectedValueType::CollectDrones), 1);

    game->Tap("Claim");
    game->Wait(2);
    EXPECT_TRUE(IsOpen("GeneralInfoWindow"));
    EXPECT_TRUE(results.empty()) << "a failed video reports nothing";
    // Escape closes the message about the failed video. The claim window must still be open
    // beneath it, since the player may try again or decline.
    game->Run("key Escape");
    game->Wait(1);
    ASSERT_TRUE(IsOpen("ClaimAirdropRewardWindow"));
    game->Tap("ClaimAirdropRewardWindow/Frame/Panel/Close");
    game->Wait(1);
    EXPECT_FALSE(IsOpen("ClaimAirdropRewardWindow"));
    // Closing the window is what ends the offer, so the one result comes now and says that no
    // video was watched.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].AdWatched);
    EXPECT_EQ(Research(), 0);
    EXPECT_EQ(Stat(CollectedValueType::CollectNumDronesWithResearch), 0);

    // One flight of the video kind can't trigger the rule against three in a row, so the free kind
    // coming up at odds of 1 to 10,000 is due to the refusal.
    drones->CheatLaunchAirdrop();
    EXPECT_EQ(drones->NextDropType()->dropType, Kind::ResearchPointForFree) << "the declined kind is left out";
}

TEST_F(AirdropTest, WhatTheGiftHoldsSwingsInAndSettles) {
    Balance(0, 1);
    ASSERT_EQ(Catch(), Kind::ResearchPointForAd);
    const Ref<ClaimAirdropRewardWindow> window =
        Systems::Get<CanvasUISystem>()->GetWindowInstance<ClaimAirdropRewardWindow>();
    ASSERT_TRUE(window);
    const Ref<AirdropChestSwing> gift = window->Node().GetComponentInChildren<AirdropChestSwing>();
    ASSERT_TRUE(gift);
    // Folds the angle into -180 to 180 before taking its size, so 359 degrees counts as a tilt of
    // 1 and a swing to either side measures alike.
    const auto tilt = [&] { return std::abs(std::remainder(gift->Node().LocalEulerAngles().z, 360.f)); };
    float widest = 0;
    // Ten samples 0.05 s apart cover the first half second. The wait sits in the loop's step, so
    // the first sample is taken before time moves on. The widest tilt is kept because a single
    // sample could fall just as the gift passes upright.
    for (int i = 0; i < 10; ++i, game->Wait(0.05)) widest = std::max(widest, tilt());
    EXPECT_GT(widest, 1);
    game->Wait(10);
    EXPECT_NEAR(tilt(), 0, 0.01f);
}

TEST_F(AirdropTest, AWatchedVideoPaysTheDrop) {
    Balance(0, 1);
    const EventLog<VideoAdAirdropResultEvent> results;
    ASSERT_EQ(Catch(), Kind::ResearchPointForAd);
    game->Tap("Claim");
    game->Wait(4);
    EXPECT_FALSE(IsOpen("ClaimAirdropRewardWindow"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].AdWatched);
    // A video's research varies by a tenth around the balance's 100, unlike the free drop, which
    // pays exactly 40.
    EXPECT_GE(Research(), 90);
    EXPECT_LE(Research(), 110);
    EXPECT_EQ(Stat(CollectedValueType::CollectNumDronesWithResearch), 1);
}

TEST_F(AirdropTest, DronesWaitForTheirRankAndStopAtARankUp) {
    for (const auto& [rank, allowed] : {std::pair(5, false), {6, true}}) {
        // The rank is saved and the game launched again, because the permission is worked out on
        // loading. That also replaces the value set by the fixture's constructor, which would
        // otherwise make rank 5 look allowed.
        SetRank(rank);
        Systems::Get<GameFlowSystem>()->SaveCurrentGameState();
        game->Wait(1);
        LaunchToReady();
        drones = Systems::Get<AirdropSystem>();
        EXPECT_EQ(drones->AirdropMayLaunch(), allowed) << "rank " << rank << ", where the wheel comes first";
    }

    // The loop ended at rank 6 with launches allowed, so the two false results at the end come
    // from the rank-up event alone: it takes down the drone in flight and bars new ones.
    CloseOffers();
    Balance(1, 0);
    drones->CheatLaunchAirdrop();
    ASSERT_TRUE(drones->IsFlying());
    EventsManager::SendEvent(PrestigeIncreasedGameEvent{.PrestigeLevel = 5, .Company = &Company()});
    EXPECT_FALSE(drones->IsFlying());
    EXPECT_FALSE(drones->AirdropMayLaunch());
}

// Its lane rises or falls out of the way of the club's level buttons, so that nothing tappable lies over another; the
// club drawn down a little puts a stage's sign in the lane's own place. By the club's foot, full of stages and with
// the widest margins, no height is clear all the way to where it hovers: it hovers nearer its edge. Coming in from
// beyond that edge, it is not taken for a control cut by the screen.
TEST_F(AirdropTest, TheDroneFliesClearOfTheClubsLevelButtons) {
    Balance(1, 0);
    game->Tap("UnlockButton");
    game->Run("cheat FillSites");
    const Vector2 size = Screen::Size();
    // Looked up anew at each call, so no pointer to the lane is held across the commands and
    // flights below.
    const auto lane = [] { return Scene::Find("DroneLane")->GetComponent<LurvanAirdropDrone>(); };
    // Searches the whole text of an overlap report, so the drone is found whichever of the two
    // overlapping controls it is.
    const auto inTheWay = [](const Playtest::Answer& overlaps) {
        return std::ranges::any_of(overlaps, [](const Playtest::Answer& overlap) {
            return overlap.dump().find("Drone") != std::string::npos;
        });
    };
    struct Case {
        const char* club;
        std::vector<std::string> setUp;
        // The part of the screen's height that one drag covers. With 0.3 the pointer goes from
        // 0.45 to 0.75 of the height, and four such drags bring the club to its foot.
        float drag;
        int drags;
        bool aside;
    };
    for (const Case& club :
         {Case{"drawn down a little", {}, 0.08f, 1, false},
          Case{"at its foot with the widest margins", {"cheat SetNotchMargins 1 1"}, 0.3f, 4, true}}) {
        SCOPED_TRACE(club.club);
        for (const std::string& line : club.setUp) game->Run(line);
        for (int drag = 0; drag < club.drags; ++drag) {
            game->Drag({size.x / 2, size.y * 0.45f}, {size.x / 2, size.y * (0.45f + club.drag)});
            game->Wait(0.5);
        }
        game->Wait(2);
        // Its way at the lane's own place, wherever the last flight left the lane.
        Rect hover = RectTransform::Of(*Scene::Find("DroneTarget")).ScreenRect();
        // The lane keeps its offsets after a flight, so the second case would start from the first
        // one's result. Taking both offsets off gives the spot where an unmoved lane would hover.
        hover.x -= lane()->LaneAside();
        hover.y -= lane()->LaneShift();
        // Stretches from the screen's left edge to the right side of the hovering drone, at the
        // drone's height, and so covers the whole way in.
        const Rect place = Rect::FromCorners({0, hover.y}, {hover.Max().x, hover.Max().y});
        // Without a level button in that strip the lane would have no reason to move, and the
        // checks below would prove nothing.
        ASSERT_TRUE(std::ranges::any_of(Sight::Tappable(), [&](const Sight::Target& target) {
            return target.name == "LevelButton" && target.rect.Overlaps(place);
        }));

        drones->CheatLaunchAirdrop();
        ASSERT_TRUE(drones->IsFlying());
        game->Wait(0.1);
        EXPECT_THAT(game->Run("see")["faults"].dump(), testing::Not(testing::HasSubstr("Drone"))) << "as it comes in";
        // Looks for overlaps four times a second for at most 10 s, or until the drone is gone.
        // Moment 12 is the thirteenth look, about 3.35 s after launch, when the drone hovers and
        // its button must not reach past the left edge.
        for (int moment = 0; moment < 40 && drones->IsFlying(); ++moment) {
            game->Wait(0.25);
            const Playtest::Answer overlaps = game->Run("overlaps")["overlaps"];
            EXPECT_FALSE(inTheWay(overlaps)) << overlaps;
            if (moment == 12) EXPECT_GE(lane()->GetButtonBounds().x, 0) << "in sight where it hovers";
        }
        // Both offsets can still be read after the flight. The shift up or down is needed in both
        // cases, the move towards the edge (a negative value) just in the second.
        EXPECT_NE(lane()->LaneShift(), 0);
        EXPECT_EQ(lane()->LaneAside() < 0, club.aside);
        game->Wait(3);
    }
}

// A window that hides the top of the interface, among other parts, puts the drone away.
TEST_F(AirdropTest, TheLuckyWheelPutsAFlyingDroneAway) {
    Balance(1, 0);
    drones->CheatLaunchAirdrop();
    game->Wait(2);
    ASSERT_TRUE(drones->IsFlying());
    Systems::Get<WheelOfFortuneSystem>()->WheelOpenCloseWindow(true, true);
    game->Run("until window WheelOfFortuneWindow");
    EXPECT_FALSE(drones->IsFlying());
    // Checked beside IsFlying, because the system could call the flight over while the drone's
    // picture stays on screen.
    EXPECT_FALSE(Scene::Find("DroneLane")->FindDescendant("Drone")->ActiveInHierarchy());
}

TEST_F(AirdropTest, TheHandPointsAtTheThirdDroneThatIsLetGo) {
    // Two kinds, since none comes three times in a row.
    Balance(1, 1);
    const auto hud = Systems::Get<CanvasUISystem>()->GetWindowInstance("TopHudView");
    ASSERT_TRUE(hud);
    const auto hand = hud->Node().GetComponentInChildren<LurvanAirdropHandPointer>(true);
    ASSERT_TRUE(hand);
    // Reports whether the hand points one second into the flight. The drone is not tapped here, so
    // it counts as let go unless the caller taps it.
    const auto launch = [&] {
        drones->CheatLaunchAirdrop();
        EXPECT_TRUE(drones->IsFlying());
        game->Wait(1);
        return hand->IsPointing();
    };

    EXPECT_FALSE(launch());
    // Long enough for the untapped drone to leave, which is what adds to the count.
    game->Wait(16);
    EXPECT_FALSE(launch());
    game->Wait(16);
    EXPECT_TRUE(launch()) << "two drones went by";
    game->Wait(1);
    game->Tap("Drone");
    EXPECT_FALSE(hand->IsPointing());
    game->Wait(1);
    // Both kinds are equally likely, so the tap may have paid at once or opened the video window.
    // An open window has to go before the next launch.
    if (IsOpen("ClaimAirdropRewardWindow")) game->Tap("ClaimAirdropRewardWindow/Frame/Panel/Close");
    game->Wait(1);
    EXPECT_FALSE(launch()) << "a tap starts the count again";
}

TEST_F(AirdropTest, QuittingWhileTheDropFliesPaysItOnce) {
    Balance(1, 0);
    drones->CheatLaunchAirdrop();
    game->Wait(2);
    game->Tap("Drone");
    // No wait after the tap: the game ends while the drop is still on its way to the counter.
    // After the relaunch 0 would mean a lost drop and 80 a double payment.
    game->Quit();
    LaunchToReady();
    EXPECT_EQ(Research(), 40);
}

namespace {

// The plain drone, flown frame by frame as the airdrop system flies it.
class AirdropDroneTest : public SystemsFixture {
protected:
    AirdropDroneTest() : SystemsFixture(Game::RegisterTypes) {}

    // Builds a lane where the drone flies from x 0 to x 300. The settings are pasted into the
    // AirdropDrone tag as further attributes, so they must be written as XML. Frames are run
    // before returning, so that the layout has placed the nodes when a test reads their positions.
    Ref<AirdropDrone> Show(const std::string& settings) {
        WriteContent("Lane.xml", R"(<node anchor="Center"><Canvas/>
              <node name="Lane" size="540 300">
                <AirdropDrone startRect="#From" targetRect="#To" droneObject="#Drone" droneButton="#Drone"
                              audioSource="#Hum" )" +
                                     settings + R"(/>
                <node name="From" anchor="Left" size="100" pos="0 0"/>
                <node name="To" anchor="Left" size="100" pos="300 0"/>
                <node name="Drone" anchor="Left" size="100"><Button/></node>
                <node name="Hum"><AudioSource clip="airdrop_drone"/></node>
              </node>
            </node>)");
        lane = Template<>("Lane").Instantiate();
        RunFrames();
        return lane->GetComponentInChildren<AirdropDrone>();
    }
    Vector3 At(std::string_view name) const { return lane->FindDescendant(name)->Position(); }
    // Flies it until it says it has arrived, and gives the seconds that took.
    double Fly(AirdropDrone& drone, double limit = 10) {
        // Time is added after an update that reports the drone still under way, so the update that
        // finds it arrived adds none. A small limit stops the flight midway, and a later call
        // carries on from there.
        double seconds = 0;
        while (drone.UpdateDrone() && seconds < limit) {
            RunFrames();
            seconds += Time::DeltaTime();
        }
        return seconds;
    }

    Ref<SceneObject> lane;
};

}  // namespace

TEST_F(AirdropDroneTest, ItCrossesAtItsShareOfThePathASecondToWhereTheTargetIsNow) {
    const Ref<AirdropDrone> drone = Show(R"(speed="0.5")");
    EXPECT_FALSE(drone->UpdateDrone()) << "hidden until it is sent";
    drone->RestartDrone();
    EXPECT_EQ(At("Drone"), At("From"));
    // A speed of 0.5 is half the path a second, so one second brings the drone to the middle, 150
    // of the 300 units.
    EXPECT_NEAR(Fly(*drone, 1), 1, 0.05);
    EXPECT_NEAR(At("Drone").x, (At("From").x + At("To").x) / 2, 6);

    // Halfway there the target moves on: the drone heads for where it is now, in the same time.
    lane->FindDescendant("To")->SetPosition(At("To") + Vector3(100, 0, 0));
    // The way left has grown from 150 to 250 units, yet it takes the same second: speed is a share
    // of the path, not a distance.
    EXPECT_NEAR(Fly(*drone), 1, 0.05);
    EXPECT_NEAR(At("Drone").x, At("To").x, 1);
    EXPECT_FALSE(drone->UpdateDrone()) << "arrived";
    EXPECT_GE(drone->Progress(), 1);

    int taps = 0;
    const Subscription listening = EventsManager::AddListener<DroneTapSuccessGameEvent>([&] { ++taps; });
    lane->FindDescendant("Drone")->GetComponent<Button>()->Click();
    EXPECT_EQ(taps, 1);
}

TEST_F(AirdropDroneTest, ItBouncesOnItsCurveAndItsHumFadesInAndOut) {
    const Ref<AirdropDrone> drone = Show(R"(speed="0.5" bounce="true" bounceStrength="10" bounceCurve="0 0, 0.5 1, 1 0"
                                           audioFadeEnter="1" audioFadeExit="0.5")");
    const Ref<AudioSource> hum = lane->FindDescendant("Hum")->GetComponent<AudioSource>();
    drone->RestartDrone();
    EXPECT_EQ(hum->Volume(), 0);
    Fly(*drone, 0.5);
    EXPECT_GT(hum->Volume(), 0.5f) << "it rises fast at first";
    EXPECT_LT(hum->Volume(), 1);
    Fly(*drone, 0.5);
    // After one second at speed 0.5 the progress is 0.5, where the curve peaks at 1. Times the
    // strength of 10, that lifts the drone 10 units above its start.
    EXPECT_NEAR(At("Drone").y, At("From").y + 10, 1);
    EXPECT_FLOAT_EQ(hum->Volume(), 1);
    EXPECT_TRUE(hum->IsPlaying());

    // The drone is hidden at once but its hum lives on: the fade of 0.5 s goes on with plain
    // frames, without further calls to UpdateDrone. The two waits add up to 0.75 s, past its end.
    drone->StopDrone();
    EXPECT_FALSE(lane->FindDescendant("Drone")->ActiveSelf());
    RunSeconds(0.25);
    EXPECT_GT(hum->Volume(), 0.5f) << "it falls slowly at first";
    RunSeconds(0.5);
    EXPECT_EQ(hum->Volume(), 0);
    EXPECT_FALSE(hum->IsPlaying());
}

// A drone's cash for a video is the club's income a second at the tap, times the seconds that the balance gives the
// rank: only stages with a manager count, the boost counts, and the bar and the vault cap it. In the shipped club at
// rank 3 with the boost on, a managed first stage at level 10 makes 29.48 a unit x 2/3 a second x 2 = 39.30 a second
// while the bar carries 58,000 / 6.17 s = 9,400 and the vault 28,000 / 2.18 s = 12,865, so the offer is 39.30 x 180 =
// 7.07K; the stage beside it, left to taps, adds nothing. At its top level the stage outruns the bar, which sets it.
TEST_F(AirdropTest, ACashDropIsTheClubsIncomeForTheRanksSeconds) {
    // Rank 3 takes the third entry, 180 s. This is the one kind given a chance here, and the loop
    // below catches it twice, which the rule against three in a row still allows.
    Settings().LoadRemoteConfig(RemoteConfigDto::Parse(
        R"({"adDrops": {"cashProductionForAd": [120, 150, 180, 240], "cashProductionForAdChance": 1}})"));
    SetRank(3);
    AssemblySite& club = *Company().AssemblySites()[0];
    for (int index : {0, 1}) club.UnlockAssemblyLine(index, 3);
    AssemblyLine& managed = *club.SortedAssemblyLines()[0];
    AssemblyLine& tapped = *club.SortedAssemblyLines()[1];
    // The second stage gets the same level but no manager. Were it counted, the offer would come
    // out too high at level 10.
    tapped.SetLevel(10, 1);
    const ManagerId id(managed.ManageableID(), ManagerBonusType::ProductionBoost);
    Company().PlayerCollectibles().AddManagerCard(id, Company().GetConfigById(id)->Rarity, 1);
    Company().RenewBooster();
    // The factor 2 in the stage's income below rests on this.
    ASSERT_EQ(Company().GetBooster().Multiplier(), 2);

    const AssemblyTrain& bar = club.GetAssemblyTrain();
    const AssemblyCrane& vault = club.GetAssemblyCrane();
    // The counter of drone cash is a running total, so the sum already paid is taken off to get
    // the amount of the latest drop.
    BigValue paid;
    for (const int level : {10, managed.UpgradeCalculator().MaxLevel()}) {
        managed.SetLevel(level, 1);
        game->Wait(1);
        const double stage = managed.AssemblyUnitValue.Value().mainValue * managed.AssemblySpeed.Value() * 2;
        const double carried = bar.Capacity.Value().mainValue * bar.NumCars.Value() / bar.CycleTime.Value();
        const double stored = vault.CapacityOfAll.Value().mainValue / vault.CycleTime.Value();
        const double offer = 180 * std::min({stage, carried, stored});
        // Makes sure that the two levels test different limits: at 10 the stage is the slowest
        // part, at the top level it outruns the bar.
        EXPECT_EQ(level == 10, stage < carried) << "level " << level << " is the stage's own limit";

        ASSERT_EQ(Catch(), Kind::CashProductionForAd);
        const Playtest::Answer texts = game->Run("see")["texts"];
        EXPECT_TRUE(std::ranges::any_of(
            texts, [&](const Playtest::Answer& text) { return text["text"] == BigValue(offer).ToString(); }))
            << "level " << level << " offers " << BigValue(offer).ToString() << ": " << texts;
        game->Tap("Claim");
        game->Wait(4);
        const BigValue collected = GameSettings::GetSetting<PlayerStats>()->GetBigValue(
            CollectedValueType::CollectCashFromDrones, CollectedContainerType::Total);
        // The tolerance is a millionth of the offer, since the sum went through floating point and
        // a fixed margin would not suit both sizes.
        EXPECT_NEAR((collected - paid).mainValue, offer, offer * 1e-6) << "level " << level;
        paid = collected;
    }
}
