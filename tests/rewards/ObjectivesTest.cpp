/*
 * Follows objectives from their start through counting, completion and claiming up to the rank-up,
 * partly on the HUD of a running game and partly on lone objectives. Mission and Collect make the
 * raw data, Start turns it into a single objective, and Catalogue and PlayRank put a list of it in
 * play as a rank. Progress comes from player statistics that the objectives share, so it matters
 * what was counted before one started. The tests that save then reload the rank or relaunch the
 * game, and compare gold and claims to catch a reward paid twice.
 */
#include "config/RemoteConfigDto.h"
#include "economy/boosters/Booster.h"
#include "economy/calculators/IUpgradeCalculator.h"
#include "economy/line/AssemblyLine.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/reflection/JsonMapping.h"
#include "rewards/Reward.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/ObjectiveTargets.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "save/SaveSystem.h"
#include "support/SystemsFixture.h"
#include "support/game/RewardsFixture.h"
#include "ui/animation/AnimationSystem.h"
#include "world/audio/AudioAssetContainer.h"
#include "world/audio/BrintAudioSystem.h"

namespace {

using Stat = CollectedValueType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The tests add up the 7 gold given here. Rank 1 in a mission is index 0 wherever a rank is asked
// for by index.
MissionDto Mission(ObjectiveTypeEnum type, double target, std::string id = {}) {
    return {.MissionRank = 1,
            .MissionType = type,
            .ProductionCategory = ProductionTypeCategoryExportEnum{2},
            .Scope = ManagerScope::Assembly,
            .FactoryNumber = 1,
            .TargetValue = target,
            .RewardType = JsonRewardType::Gold,
            .RewardAmount = 7,
            .CustomId = std::move(id)};
}

MissionDto Collect(Stat key, double target, std::string id = {}) {
    MissionDto mission = Mission(ObjectiveTypeEnum::Collection, target, std::move(id));
    mission.CollectionKey = key;
    return mission;
}

class ObjectivesTest : public RewardsFixture {
protected:
    static ObjectiveSystem& Objectives() { return *Systems::Get<ObjectiveSystem>(); }
    static ObjectivePtr Shown(int index = 0) { return Objectives().CurrentPrestigeObjectives[index]; }
    static PlayerStats& Stats() { return *GameSettings::GetSetting<PlayerStats>(); }
    static AssemblyLine& FirstStage() { return ObjectiveTargets::Line(AssemblyElementId::OfLine("MainComp", 0, 0)); }

    static std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        for (const ObjectivePtr& objective : Objectives().CurrentPrestigeObjectives)
            ids.push_back(objective->ObjectiveId);
        return ids;
    }
    // Through its JSON, as every objective in play is made.
    static ObjectivePtr Start(const MissionDto& mission) {
        // The objective stands alone: nothing here adds it to the list on show, so a test has to
        // ask it for completion itself. Statistics changed before Initialize are not counted,
        // unless the mission starts from the total.
        ObjectivePtr objective =
            ObjectiveData(ObjectivesCollection::ParseMission("MainComp", mission)).CreateObjective();
        objective->Initialize();
        return objective;
    }
    static ObjectivesCollection Catalogue(std::vector<MissionDto> missions, std::vector<int> optional = {}) {
        ObjectivesCollection ranks;
        // Four empty ranks are made first and the missions are then loaded into them, so indices 0
        // to 3 can be asked for even where no mission belongs to the rank.
        FromJsonText(R"({"rankObjectives": [{}, {}, {}, {}]})", ranks);
        RemoteConfigDto balance;
        balance.Missions = std::move(missions);
        balance.OptionalMissions = std::move(optional);
        balance.RankUpRewards = {"Wood", "Stone"};
        ranks.LoadRemoteConfig("MainComp", balance);
        return ranks;
    }
    static void PlayRank(std::vector<MissionDto> missions) {
        Objectives().SetObjectivesForPrestige(Catalogue(std::move(missions)).GetRankObjectives(0));
    }

    // Sets up the same rank again within the running game, so what was saved must carry the
    // progress over. The task is kept and waited for, because a reload before the save is done
    // could read the older record.
    void SaveAndReloadRank() {
        const Task<> saving = Objectives().Save(false);
        game->Until("the save", [&] { return !saving.IsPending(); });
        Objectives().SetObjectivesForPrestige(Objectives().CurrentRankCollection());
    }
    void Dance(int times) {
        for (int i = 0; i < times; ++i) {
            // Read anew in each round, so that a round ends only when the count has risen since it
            // began. One activation may not finish a dance, which is why the line is activated
            // again until it does.
            const int before =
                Stats().GetIntValue(Stat::ProduceVehicles, CollectedContainerType::Total, "Category0Id0");
            game->Until("a dance", [&] {
                FirstStage().ManuallyActivateLine();
                return Stats().GetIntValue(Stat::ProduceVehicles, CollectedContainerType::Total, "Category0Id0") >
                       before;
            });
        }
    }
    void TapThroughAnimations() {
        // The animation needs a moment to begin; without this wait the loop could find nothing
        // playing and end at once. It gives up after 60 taps, about 30 seconds, and leaves it to
        // the caller's next step to fail.
        game->Wait(0.5);
        for (int taps = 0; taps < 60 && Systems::Get<AnimationSystem>()->IsPlayingChestAnimation(); ++taps) {
            game->Tap(Vector2(270, 130));
            game->Wait(0.5);
        }
    }
    void Restart() {
        // Quitting first gives the game its chance to save. A test that calls LaunchToReady alone
        // stands for a game that was killed.
        game->Quit();
        LaunchToReady();
    }
};

}  // namespace

TEST_F(ObjectivesTest, TheFirstObjectiveSurvivesARestartThenToastsWithAChimePaysOnceAndGivesWay) {
    Systems::Get<AssemblySiteSystem>()->UnlockAssemblyLine(0);
    Dance(2);
    Restart();
    // Two of the four dances were made before the restart, so the count must have come from the
    // save.
    ASSERT_EQ(Shown()->ProgressToDisplay(), "2 / 4");

    const EventLog<ObjectiveRewardClaimedGameEvent> claims;
    // Cash is noted at completion and compared at the claim, which keeps the income of the dances
    // before it out of the sum. The differences are added up, so a reward paid twice would give 30
    // in place of 15.
    BigValue cash;
    const Subscription done =
        EventsManager::AddListener<Objective::CompleteGameEvent>([&] { cash = Company().SoftCurrency.Value(); });
    BigValue paid;
    const Subscription claimed = EventsManager::AddListener<ObjectiveRewardClaimedGameEvent>(
        [&] { paid += Company().SoftCurrency.Value() - cash; });
    Dance(2);
    game->Run("until text Dance at Boogie Corner - Done!");
    const Ref<AudioAsset> chime = AudioAssetContainer::GetAssetByName("objective_done");
    EXPECT_TRUE(Systems::Get<BrintAudioSystem>()->GetPlayingInstance(chime));
    // Dancing on after the target is reached must not claim again: there is still one claim in the
    // log.
    Dance(2);
    EXPECT_EQ(claims.size(), 1u);
    EXPECT_EQ(paid, BigValue(15));
    EXPECT_THAT(ShownIds(), ElementsAre("prestige_1_upgrade_first_line"));
}

TEST_F(ObjectivesTest, AFinishedObjectiveWaitsOverARestartAndIsClaimedOnceFromTheHud) {
    // With "true" the cheat claims as well as completes, which settles four objectives. The direct
    // call after it completes the fifth and leaves it unclaimed.
    for (int i = 0; i < 4; ++i) game->Run("cheat CompleteAllCurrentObjectives true");
    Objectives().CompleteAllCurrentObjectives();
    // Taken before the restart, so the sum below would also show a reward that was paid by loading
    // alone.
    const int gold = Gold().Value();
    Restart();
    game->Wait(1);
    EXPECT_EQ(Objectives().ClaimedCount(), 4);

    game->Tap("Claim");
    game->Wait(0.3);
    // Killed in the middle of the reward's show.
    LaunchToReady();
    EXPECT_EQ(Gold().Value(), gold + 5);
    EXPECT_EQ(Objectives().ClaimedCount(), 5);
    EXPECT_THAT(ShownIds(), ElementsAre("prestige_1_earn_big"));
}

TEST_F(ObjectivesTest, ClaimingTheWholeRankLeadsByTapsToTheNextOne) {
    game->Wait(1);
    for (int i = 0; i < 5; ++i) game->Run("cheat CompleteAllCurrentObjectives true");
    Objectives().CompleteAllCurrentObjectives();
    game->Wait(0.2);
    // The rank-up must not be on offer while the last reward is unclaimed; Locate throws when it
    // cannot find the button.
    EXPECT_THROW(game->Locate("RankUp"), PlaytestFailure);
    game->Tap("Claim");
    TapThroughAnimations();

    // Held from before the rank-up, since the reload replaces the system. The reference turns
    // false once the old one is gone, and this is how the test knows that the reload has taken
    // place.
    const auto oldRank = Systems::Get<ObjectiveSystem>();
    game->Tap("RankUp");
    game->Wait(0.5);
    game->Tap("Confirm");
    TapThroughAnimations();
    game->Until("the reload", [&] { return !oldRank; });
    game->Run("until ready");
    game->Wait(1);

    EXPECT_EQ(Company().PrestigeLevel(), 2);
    EXPECT_THAT(ShownIds(), ElementsAre("prestige_2_upgrade_hatchback"));
    EXPECT_THAT(game->Run("see").dump(), testing::AllOf(HasSubstr("Boogie Corner to level 10"), HasSubstr("0/6")));
}

TEST_F(ObjectivesTest, EveryShippedMissionHasItsPictureItsRewardAndTextsThatFit) {
    game->Wait(1);
    const ObjectivesCollection& ranks = *Company().GameObjectives();
    ASSERT_GE(ranks.MaxRankWithObjectives(), 10);
    for (int index = 0; index < ranks.MaxRankWithObjectives(); ++index) {
        EXPECT_TRUE(ranks.GetRankUpReward(index));
        Objectives().SetObjectivesForPrestige(ranks.GetRankObjectives(index));
        // Walks through the groups of a rank. Each pass settles the first objective on show,
        // removes it and fills the list again; without the removal the loop would not end, and
        // without the filling later groups might not come up. The local pointer keeps the
        // objective at hand after it has left the list.
        while (!ShownIds().empty()) {
            const ObjectivePtr objective = Shown();
            SCOPED_TRACE(objective->ObjectiveId);
            // The HUD gets two steps to show the new objective before the screen is searched for
            // faults.
            game->Step(2);
            EXPECT_EQ(game->Run("see")["faults"].dump(), "[]");
            EXPECT_TRUE(objective->GetReward());
            EXPECT_TRUE(objective->GetMissionIcon().value().Main);
            objective->SetClaimed();
            Objectives().CurrentPrestigeObjectives.Remove(objective);
            Objectives().FillCurrentObjectives();
        }
        // Shows that the walk missed nothing: an objective that was not put on show would still be
        // unsettled.
        EXPECT_TRUE(std::ranges::all_of(Objectives().AllPrestigeObjectives, &Objective::IsSettled));
    }
}

TEST_F(ObjectivesTest, EveryKindAndStatisticHasTextsAndAnIcon) {
    std::vector<MissionDto> missions;
    for (const Stat key : Enum::Values<Stat>())
        if (key != Stat::Null) missions.push_back(Collect(key, 50));
    // The loop above covers collections by their statistic, so here just the types that come after
    // Collection are added.
    for (const auto type : Enum::Values<ObjectiveTypeEnum>())
        if (type > ObjectiveTypeEnum::Collection) missions.push_back(Mission(type, 50));

    for (const MissionDto& mission : missions) {
        SCOPED_TRACE(Enum::Name(mission.MissionType) + " " + Enum::Name(mission.CollectionKey));
        const ObjectivePtr objective = Start(mission);
        EXPECT_TRUE(objective->ValidateObjective());
        EXPECT_TRUE(objective->GetMissionIcon().value().Main);
        // A "$" or "_" left in a text points to a placeholder that was not filled in or to a bare
        // text key.
        EXPECT_THAT(objective->DescriptionLabel() + objective->ShortDescriptionLabel(),
                    Not(testing::ContainsRegex("[$_]")));
    }
}

TEST_F(ObjectivesTest, CollectionsCountOnlyTheirOwnChangesAndEachOnce) {
    // Collected before the objectives start: these 4 belong to the one that counts from zero and
    // not to the other.
    Stats().UpdateValue(Stat::CollectDrones, 4);
    MissionDto fromTotal = Collect(Stat::CollectDrones, 10);
    fromTotal.InitialValueType = CollectionInitialValueType::Zero;
    const ObjectivePtr drones = Start(Collect(Stat::CollectDrones, 10)), allDrones = Start(fromTotal);
    const ObjectivePtr dances = Start(Collect(Stat::ProduceVehicles, 5));
    const ObjectivePtr cash = Start(Collect(Stat::EarnSoftCurrency, 1000));

    Stats().UpdateValue(Stat::CollectDrones, 8);
    // Of the two products the objective counts the first alone, so it reads 2 and not 11.
    Stats().UpdateValue(Stat::ProduceVehicles, 2, true, "Category0Id0");
    Stats().UpdateValue(Stat::ProduceVehicles, 9, true, "Category0Id1");
    Stats().UpdateValue(Stat::EarnSoftCurrency, BigValue(999.996));

    EXPECT_EQ(drones->ProgressToDisplay(), "8 / 10");
    EXPECT_EQ(dances->ProgressToDisplay(), "2 / 5");
    // 4 + 8 = 12 of 10, so progress is not cut off at 1.
    EXPECT_FLOAT_EQ(allDrones->Progress(), 1.2f);
    EXPECT_FALSE(drones->CheckForCompletion());
    // 999.996 is enough for 1000: a shortfall this small does not hold back the completion.
    EXPECT_TRUE(cash->CheckForCompletion());

    // An unloaded objective no longer counts. With these drones it would have had 16 of 10.
    drones->Unload();
    Stats().UpdateValue(Stat::CollectDrones, 8);
    EXPECT_FALSE(drones->CheckForCompletion());
}

TEST_F(ObjectivesTest, ATargetBeyondTheTopLevelGetsAHeadStart) {
    const int top = FirstStage().UpgradeCalculator().MaxLevel();
    // Ten levels are left below the top, just enough for a target of 10, so no head start is
    // needed.
    FirstStage().SetLevel(top - 10, 1);
    EXPECT_EQ(Start(Collect(Stat::UpgradeAssemblyId, 10))->ProgressToDisplay(), "0 / 10");
    // With three levels left the objective could not be finished, so it starts at 10 - 3 = 7.
    FirstStage().SetLevel(top - 3, 1);
    EXPECT_EQ(Start(Collect(Stat::UpgradeAssemblyId, 10))->ProgressToDisplay(), "7 / 10");

    MissionDto barLevels = Collect(Stat::UpgradeAssemblyType, 600);
    barLevels.ElementType = AssemblyType::Train;
    // By the same sum, 600 - 101 = 499 levels are left for this type.
    EXPECT_EQ(Start(barLevels)->ProgressToDisplay(), "101 / 600");
}

TEST_F(ObjectivesTest, TheCatalogueDropsDuplicateAndInvalidMissionsBeforeCountingTheMinimum) {
    // One mission for each way to be dropped: a line that does not exist, an id used twice in a
    // rank, a target of zero and a statistic of Null. In rank 1 this leaves one "a" and "b".
    MissionDto noSuchStage = Mission(ObjectiveTypeEnum::UpgradeAssemblyElement, 5, "nowhere");
    noSuchStage.LineNumber = 99;
    MissionDto thirdRank = Collect(Stat::CollectDrones, 1, "a");
    thirdRank.MissionRank = 3;
    const ObjectivesCollection ranks =
        Catalogue({Collect(Stat::CollectDrones, 1, "a"), Collect(Stat::CollectChests, 1, "a"), noSuchStage,
                   Collect(Stat::CollectChests, 0, "zero"), Collect(Stat::Null, 1, "null"),
                   Collect(Stat::CollectChests, 1, "b"), thirdRank},
                  {0, 6});

    EXPECT_EQ(ranks.GetRankObjectives(0)->RankObjectives.Objectives.size(), 2u);
    // The second list behaves as a number of optional missions per rank, its last entry serving
    // the ranks beyond it. Rank 1 needs 2 - 0 = 2, where counting before the drop would give 6.
    // Rank 3 has one mission against 6 optional ones, and the result stops at 0.
    EXPECT_EQ(ranks.GetRankObjectives(0)->RankUpMinimumCount, 2);
    EXPECT_EQ(ranks.GetRankObjectives(2)->RankUpMinimumCount, 0);
    EXPECT_EQ(ranks.GetRankUpReward(2)->ItemId(), "chest_stone");
    // Two from rank 1, none from rank 2 and one from rank 3. The "a" of rank 3 stays, since an id
    // has to be unique just within its rank.
    EXPECT_EQ(ranks.GetCumulativeRankObjectives(2)->RankObjectives.Objectives.size(), 3u);
    EXPECT_EQ(ranks.MaxRankWithObjectives(), 3);
    EXPECT_FALSE(ranks.GetRankObjectives(3));
}

TEST_F(ObjectivesTest, ACardRewardWithoutACardTypeIsLoggedAndGivesNothing) {
    MissionDto mission = Collect(Stat::CollectDrones, 1, "cards");
    mission.RewardType = JsonRewardType::ManagerCards;
    PlayRank({mission});
    expectedErrors = 1;

    const ObjectivePtr objective = Shown();
    EXPECT_FALSE(objective->GetReward());
    objective->SetCompleted(true);
    game->Wait(1);
    // The objective can still be claimed without a reward; otherwise a mission with bad data would
    // block the rank-up for good.
    game->Tap("Claim");
    EXPECT_TRUE(Objectives().IsRankUpReached());
}

TEST_F(ObjectivesTest, GroupsAreShownOneAfterAnother) {
    Objectives().SetObjectivesForPrestige(Company().GetPrestigeObjectives(1));
    game->Run("cheat CompleteAllCurrentObjectives true");
    ASSERT_THAT(ShownIds(), ElementsAre("prestige_2_upgrade_manager", "prestige_2_earn_research"));

    Objectives().CompleteAllCurrentObjectives();
    Shown(0)->ClaimReward(std::nullopt);
    // The next group does not move up while one of this pair is unclaimed. The claim shortens the
    // list, so index 0 is now the other one.
    EXPECT_THAT(ShownIds(), ElementsAre("prestige_2_earn_research"));
    Shown(0)->ClaimReward(std::nullopt);
    EXPECT_EQ(ShownIds().size(), 3u);
}

TEST_F(ObjectivesTest, ObjectivesThatAreMetAlreadyClaimThemselvesInOneGo) {
    FirstStage().SetLevel(5, 1);
    std::vector<MissionDto> missions;
    // At level 5 the targets 2 and 5 are met and 6 is not, so two rewards of 7 make the 14 gold
    // below. The third objective stays on show and is the one that sends a start event.
    for (const int level : {2, 5, 6}) {
        missions.push_back(Mission(ObjectiveTypeEnum::UpgradeAssemblyElement, level, std::to_string(level)));
        missions.back().AutoClaim = true;
    }
    const int gold = Gold().Value();
    const EventLog<Objective::StartedGameEvent> started;
    PlayRank(missions);

    EXPECT_EQ(Gold().Value(), gold + 14);
    EXPECT_THAT(ShownIds(), ElementsAre("6"));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(ObjectivesTest, ABoostClaimedAfterItRanOutCountsAndPaysOnce) {
    PlayRank({Mission(ObjectiveTypeEnum::ReachProductionBoost, 2, "boost")});
    const ObjectivePtr boost = Shown();
    const int gold = Gold().Value();
    Company().RenewBooster();
    game->Step();
    // The boost must be seen while it runs. Once it has expired the objective reads as not
    // completed, yet the claim that follows still has to pay.
    ASSERT_TRUE(boost->IsCompleted());
    Company().GetBooster().ExpireBooster();
    game->Step();
    ASSERT_FALSE(boost->IsCompleted());

    boost->ClaimReward(std::nullopt);
    // The boost meets the target a second time, but the objective is claimed already, so neither
    // this claim nor the reload may add to the 7 gold.
    Company().RenewBooster();
    boost->CheckForCompletion();
    boost->ClaimReward(std::nullopt);
    SaveAndReloadRank();

    EXPECT_EQ(Gold().Value(), gold + 7);
    EXPECT_TRUE(Objectives().IsRankUpReached());
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(ObjectivesTest, ASkipHoldsAndIsSpentUntilTheNextRank) {
    PlayRank({Mission(ObjectiveTypeEnum::ReachProductionBoost, 2, "boost")});
    ASSERT_TRUE(Objectives().CanSkipObjective());
    Objectives().SkipObjective(Shown());
    EXPECT_FALSE(Objectives().CanSkipObjective());
    // Both halves of the skip have to be saved: the objective stays completed, and the skip stays
    // spent.
    SaveAndReloadRank();

    EXPECT_TRUE(Shown()->IsCompleted());
    EXPECT_FALSE(Objectives().CanSkipObjective());
    SetRank(2);
    EXPECT_TRUE(Objectives().CanSkipObjective());
}

TEST_F(ObjectivesTest, ARankUpPaysWhatWasLeftUnclaimedWithoutEvents) {
    PlayRank({Collect(Stat::CollectDrones, 1, "drone")});
    Objectives().CompleteAllCurrentObjectives();
    const int gold = Gold().Value();
    const EventLog<ObjectiveRewardClaimedGameEvent> claims;
    // Closing the rank pays the completed objective that nobody claimed. No claim event is sent,
    // and after the reload its reward is disabled, so it cannot be paid again.
    Objectives().CloseRank();
    SaveAndReloadRank();

    EXPECT_EQ(Gold().Value(), gold + 7);
    EXPECT_TRUE(claims.empty());
    EXPECT_EQ(Objectives().AllPrestigeObjectives[0]->GetRewardState(), RewardState::Disabled);
    EXPECT_TRUE(ShownIds().empty());
}

// A claimed objective is never started again, and a save writes back the count that it was claimed with: a club saved
// right after it loaded, on another device say, holds what the one that claimed it did.
TEST_F(ObjectivesTest, ASaveKeepsTheCountOfAnObjectiveThatThisRunNeverStarted) {
    // Written before PlayRank, which reads the record when it sets up the rank. The 4 is more than
    // the target of 3, so a count made up from the target would not pass for the saved one.
    Systems::Get<SaveSystem>()->SaveString(PrefsKeysEnum::ObjectivesMain, PrefsTypeEnum::Objectives,
                                           R"({"a": {"Completed": true, "Claimed": true, "data": "4"}})");
    PlayRank({Collect(Stat::CollectDrones, 3, "a"), Collect(Stat::CollectDrones, 3, "b")});
    ASSERT_EQ(Objectives().ClaimedCount(), 1);
    SaveAndReloadRank();
    const nlohmann::json saved =
        nlohmann::json::parse(Systems::Get<SaveSystem>()->GetString(PrefsKeysEnum::ObjectivesMain));
    EXPECT_EQ(saved["a"]["data"], "4");
    EXPECT_EQ(saved["b"]["data"], "0") << "the one on show counts from nothing";
}

TEST_F(ObjectivesTest, DamagedProgressStartsAfreshButKeepsItsFlags) {
    // Neither "{oops" nor "many" can be read as a count, and each is logged once. The flags of "a"
    // are read apart from its count, so it stays claimed and "b" is the one on show.
    Systems::Get<SaveSystem>()->SaveString(
        PrefsKeysEnum::ObjectivesMain, PrefsTypeEnum::Objectives,
        R"({"a": {"Completed": true, "Claimed": true, "data": "{oops"}, "b": {"data": "many"}})");
    PlayRank({Collect(Stat::CollectDrones, 3, "a"), Collect(Stat::CollectDrones, 3, "b")});
    expectedErrors = 2;

    EXPECT_EQ(Objectives().ClaimedCount(), 1);
    EXPECT_EQ(Shown()->ProgressToDisplay(), "0 / 3");
}
