/*
 * Exercises the season pass inside a launched game: seasons, medals, tiers, gold unlocks,
 * missions, the premium pass and what a save carries over. The fixture writes a fixed calendar and
 * loads a small balance; the tests then call the systems directly or send game events, and read
 * the state back. Seasons() fetches the season pass system and wakes it if needed, so a test that
 * wants the events of that moment opens its EventLog first. Reopen saves, moves the clock and
 * relaunches, while Time::Skip lets a season end during play.
 */
#include <future>

#include "app/Game.h"
#include "config/RemoteConfigDto.h"
#include "config/dto/MissionDto.h"
#include "config/dto/SeasonPassDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/Time.h"
#include "engine/core/async/Worker.h"
#include "engine/core/reflection/JsonMapping.h"
#include "engine/scene/Template.h"
#include "events/company/TimedEventCompanySystem.h"
#include "events/season/PremiumSeasonPassReward.h"
#include "events/season/SeasonPassConflictResolveSystem.h"
#include "events/season/SeasonPassSettings.h"
#include "events/season/SeasonPassSystem.h"
#include "events/season/SeasonPassVersionSystem.h"
#include "rewards/chests/BoxReward.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "save/ResolveConflictGameEvent.h"
#include "save/SaveSettings.h"
#include "save/SaveSystem.h"
#include "store/StoreRefreshGameEvent.h"
#include "support/SystemsFixture.h"

namespace {

// Seconds in a day, the unit of Time::Skip and Reopen. 27 * Day moves the clock from noon on the
// 4th to noon on the 31st, half a day past the end of season 1.
constexpr double Day = 24 * 3600;

// Season 1 runs from 2027-01-01 to 2027-01-31; the fixture's clock starts on the 4th.
constexpr std::string_view Calendar = R"({
  "firstSeasonStart": {"day": 1, "month": 1, "year": 2027},
  "rewardsSets": {"firstSeasonToStartCycling": 100, "defaultRewardSet": {"battlePassId": "test"}}
})";

// The goal is a run of "name": value pairs without braces, as Drones and EventRank return it, and
// is pasted in after the common fields. Doubled braces are how fmt writes a literal one.
std::string Mission(int slot, std::string_view id, std::string_view goal, int medals = 10) {
    return fmt::format(R"({{"slot_id": {}, "custom_id": "{}", "medals": {}, {}}})", slot, id, medals, goal);
}

std::string Drones(int target) {
    return fmt::format(R"("mission_type": "Collection", "collection_key": "CollectDrones", "target_value": {})",
                       target);
}

std::string EventRank(int rank) {
    return fmt::format(R"("mission_type": "ReachEventCompanyLevel", "target_value": {})", rank);
}

// Tiers of 10, 25 and 45 medals; the third has nothing on its free side.
std::string Balance() {
    // Three drone missions for each of four slots, 12 in all. Each slot thus has a spare to move
    // in when a shown mission is claimed or replaced, even slot 3, which shows two at a time.
    std::vector<std::string> missions;
    for (int slot = 0; slot < 4; ++slot) {
        for (int i = 0; i < 3; ++i) missions.push_back(Mission(slot, fmt::format("s{}_{}", slot, i), Drones(3)));
    }
    // Both event missions go to slot 0, the higher rank first, so list order and rank order
    // differ. With two of them, one is left in the slot when the other is replaced.
    missions.push_back(Mission(0, "event_10", EventRank(10)));
    missions.push_back(Mission(0, "event_5", EventRank(5)));
    // The set's id is the one the calendar names as its default. Cycling starts at season 100, so
    // seasons 1 and 2 share this ladder.
    return fmt::format(R"({{
      "season_pass_rewards": {{"RewardSets": [{{"BattlePassId": "test", "Value": 8, "Entries": [
        {{"Tier": 1, "RequiredPoints": 10, "UnlockWithGoldCost": 20,
         "NormalReward": {{"RewardType": "Gold", "RewardAmount": 5}}, "PremiumReward": {{"RewardType": "Gold", "RewardAmount": 50}}}},
        {{"Tier": 2, "RequiredPoints": 25, "UnlockWithGoldCost": 30,
         "NormalReward": {{"RewardType": "Gold", "RewardAmount": 7}}, "PremiumReward": {{"RewardType": "Gold", "RewardAmount": 100}}}},
        {{"Tier": 3, "RequiredPoints": 45, "UnlockWithGoldCost": 40,
         "NormalReward": {{"RewardType": "None"}}, "PremiumReward": {{"RewardType": "Gold", "RewardAmount": 150}}}}]}}]}},
      "season_pass_missions": [{}],
      "season_pass_config": {{"RequiredRank": 5, "RefillPrice": 20}}
    }})",
                       fmt::join(missions, ","));
}

// Each tier built here is numbered 1, so two of them differ just in required medals and rewards.
SeasonTierPtr Tier(int required, RewardDto free, RewardDto premium) {
    return MedalsBasedRewardContainer::CreateFromRemoteConfig(
        "MainComp", {.Tier = 1, .RequiredPoints = required, .NormalReward = free, .PremiumReward = premium});
}

// The object form of Mission with Drones(3), for tests that fill SeasonPassSlotObjectives by hand
// instead of going through the balance.
ObjectivePtr Make(int slot, std::string id) {
    return ObjectivesCollection::ParseMission("MainComp", {.SlotId = slot,
                                                           .MissionType = ObjectiveTypeEnum::Collection,
                                                           .CollectionKey = CollectedValueType::CollectDrones,
                                                           .TargetValue = 3,
                                                           .CustomId = std::move(id)});
}

ObjectivePtr MakeEventMission(int slot, std::string id, int rank) {
    return ObjectivesCollection::ParseMission("MainComp", {.SlotId = slot,
                                                           .MissionType = ObjectiveTypeEnum::ReachEventCompanyLevel,
                                                           .TargetValue = static_cast<double>(rank),
                                                           .CustomId = std::move(id)});
}

RewardDto GoldDto(int amount) {
    return {.RewardType = JsonRewardType::Gold, .RewardAmount = static_cast<double>(amount)};
}
RewardDto Chest(std::string box) { return {.RewardType = JsonRewardType::Chest, .BoxTypeId = std::move(box)}; }

class SeasonPassTest : public SystemsFixture {
protected:
    // The calendar is written before ApplyBalance, which fetches the settings and loads tiers and
    // missions into them.
    SeasonPassTest() : SystemsFixture(Game::RegisterTypes) {
        WriteSetting<SeasonPassSettings>(Calendar);
        ApplyBalance();
    }

    // Works on the settings without waking the season pass, so it can run right after a relaunch.
    static void ApplyBalance() { Settings().LoadRemoteConfig("MainComp", RemoteConfigDto::Parse(Balance())); }
    static SeasonPassSettings& Settings() { return SeasonPassSystem::Settings(); }
    // Looked up on each call because a relaunch brings a new system; a reference kept across
    // Reopen would belong to the old one.
    static SeasonPassSystem& Seasons() { return *Systems::Get<SeasonPassSystem>(); }
    // The ladder belongs to the current season's instance, so ask for it again after a season
    // change.
    static const SeasonLadder& Ladder() { return Seasons().CurrentInstance()->Rewards(); }
    static int Medals() { return Seasons().Medals().Value(); }
    static SaveSystem& Saves() { return *Systems::Get<SaveSystem>(); }
    static ReactiveProperty<int>& Gold() { return GameSettings::GetSetting<PlayerInventory>()->HardCurrency; }
    static std::vector<std::string> Shown() {
        std::vector<std::string> ids;
        for (const ObjectivePtr& mission : Seasons().CurrentObjectives()) ids.push_back(mission->ObjectiveId);
        return ids;
    }
    static std::vector<int> ShownSlots() {
        std::vector<int> slots;
        for (const ObjectivePtr& mission : Seasons().CurrentObjectives()) slots.push_back(mission->SlotID);
        return slots;
    }
    // Marking the mission completed first spares the test from collecting drones. The claim pays
    // the mission's medals, 10 in this balance, and makes room for another mission of the same
    // slot.
    static void Claim(const ObjectivePtr& mission) {
        mission->SetCompleted(true);
        mission->ClaimReward(std::nullopt);
    }

    void Save() {
        // Part of the save runs on workers and the rest needs frames, so each round waits for the
        // workers before looking at the task.
        const Task<> save = Seasons().SaveData();
        ASSERT_TRUE(RunUntil([&] {
            Workers::WaitForAll();
            return !save.IsPending();
        }));
        save.Result();
    }
    // Saves as the game does, and starts it again that much later. The season pass is not woken yet.
    void Reopen(double secondsLater = 1) {
        // The order matters: SaveData hands the season pass's values to the save system, which
        // then writes them out for the relaunched game to read. The new start time is taken from
        // the running clock, so it is set before Relaunch; a negative offset turns the clock back.
        Save();
        Saves().SaveToPersistentLocation();
        options.startTime = Time::UnixTime() + secondsLater;
        Relaunch();
        // The balance has to be in the settings again before the season pass wakes and builds its
        // season from it.
        ApplyBalance();
    }
};

TEST_F(SeasonPassTest, SeasonsAreThirtyDaysFromTheFirstStart) {
    // In the first row season 1 ends a day and a second after the clock, so it still runs. In the
    // second it ended one second before the clock, which makes season 2 current. In the third the
    // first season lies ahead and is returned as the next one, neither active nor finished.
    struct Row {
        const char* firstStart;
        int id;
        DateTime end;
        bool active;
    };
    // The clock stands at 2027-01-04 12:00:00.
    const Row rows[] = {
        {R"({"day": 6, "month": 12, "year": 2026, "hour": 12, "second": 1})", 1, DateTime(2027, 1, 5, 12, 0, 1), true},
        {R"({"day": 5, "month": 12, "year": 2026, "hour": 11, "minute": 59, "second": 59})", 2,
         DateTime(2027, 2, 3, 11, 59, 59), true},
        {R"({"day": 20, "month": 1, "year": 2027, "hour": 0, "minute": 0, "second": 0})", 1, DateTime(2027, 2, 19),
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.firstStart);
        // The start date is read into the live settings, and the next call already reckons with
        // it, so no relaunch is needed between rows.
        FromJsonText(fmt::format(R"({{"firstSeasonStart": {}}})", row.firstStart), Settings());
        const auto season = Seasons().GetCurrentOrNextEventInstance();
        EXPECT_EQ(season->Id(), row.id);
        EXPECT_EQ(season->End(), row.end);
        EXPECT_EQ(season->End() - season->Start(), TimeSpan::FromDays(30));
        EXPECT_EQ(season->IsActive(), row.active);
        EXPECT_FALSE(season->IsFinished());
    }
}

TEST_F(SeasonPassTest, ABalanceWithoutTheSeasonPassKeepsWhatWasThereAndSaysWhatIsMissing) {
    // An empty balance lacks three sections, and each is reported separately instead of the first
    // one ending the load.
    Settings().LoadRemoteConfig("MainComp", RemoteConfigDto::Parse("{}"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Missing Season Pass Rewards"),
                                                   testing::HasSubstr("Missing Season Pass Missions"),
                                                   testing::HasSubstr("Missing Season Pass Config")));
    // Still the fixture's values: three tiers, and 12 drone missions plus two event missions.
    EXPECT_EQ(Settings().RewardsSets().GetRewardsForCurrentInstance(1).size(), 3u);
    EXPECT_EQ(Settings().Objectives().size(), 14u);
    EXPECT_EQ(Settings().RequiredRank(), 5);
    EXPECT_EQ(Settings().RefillPrice(), 20);
}

TEST_F(SeasonPassTest, MedalsReachTiersInOrderAndGoldOpensOneOutOfTurn) {
    const SeasonPassInstance& season = *Seasons().CurrentInstance();
    // The current tier is the one being worked towards. 0 medals give 1, exactly 10 already give
    // 2, and a finished ladder gives 4, one past the last tier.
    for (const auto [medals, tier] : {std::pair{0, 1}, {10, 2}, {30, 3}, {45, 4}, {1000, 4}})
        EXPECT_EQ(season.GetCurrentTier(medals), tier) << medals;
    // Tier numbers outside the ladder, here 0 and 4, yield 0 medals.
    for (const auto [tier, medals] : {std::pair{0, 0}, {1, 10}, {2, 25}, {3, 45}, {4, 0}})
        EXPECT_EQ(season.GetMedalsForTier(tier), medals) << tier;

    // Opens tier 2 by gold alone. With 5 medals tier 1 is not reached and stays current; with 12
    // it is reached and the opened tier 2 is passed over, so the current tier is 3.
    Ladder()[1]->Load({.IsAvailableThroughGoldPurchase = true});
    EXPECT_EQ(season.GetCurrentTier(5), 1);
    EXPECT_EQ(season.GetCurrentTier(12), 3);
    // Tiers 1 and 2 are open: two free rewards, or four with their premium sides. At 45 medals the
    // premium count is five, three premium and two free.
    EXPECT_EQ(season.CountAvailableRewards(12, false), 2);
    EXPECT_EQ(season.CountAvailableRewards(12, true), 4);
    // The third tier's empty free side is neither counted nor claimed.
    EXPECT_EQ(season.CountAvailableRewards(45, false), 2);
    EXPECT_EQ(season.CountAvailableRewards(45, true), 5);
    Ladder()[2]->ClaimFree(false);
    EXPECT_FALSE(Ladder()[2]->IsFreeRewardClaimed());
    EXPECT_EQ(Gold().Value(), 0);
}

TEST_F(SeasonPassTest, MedalsOnlyEverGrowAndEachTierMoveIsReportedOnce) {
    const EventLog<SeasonTierLevelUpGameEvent> moves;
    // A gain of zero or less is ignored, so medals cannot be taken away through this call.
    for (const int none : {0, -5}) Seasons().GainMedals(none);
    EXPECT_EQ(Medals(), 0);
    Seasons().GainMedals(3);
    EXPECT_EQ(Medals(), 3);
    EXPECT_TRUE(moves.empty());

    Seasons().GainMedals(7);
    // 10 + INT_MAX does not fit an int, so the total stops at INT_MAX. The jump from tier 2 to 4
    // skips a level and still sends one event, carrying the tier arrived at.
    Seasons().GainMedals(INT_MAX);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].Level, 2);
    EXPECT_EQ(moves[1].Level, 4);
    EXPECT_EQ(Medals(), INT_MAX);
}

TEST_F(SeasonPassTest, AGoldUnlockRaisesTheMedalsToTheTierAndNeverLowersThem) {
    const EventLog<MedalsBasedRewardContainer::ContainerUpdatedGameEvent> updates;
    const EventLog<SeasonTierLevelUpGameEvent> moves;
    Seasons().GainMedals(12);
    // One short of the 30 gold that tier 2 costs: nothing is unlocked and no update is sent.
    Gold().SetValue(29);
    Seasons().UnlockRewardWithGold(*Ladder()[1]);
    EXPECT_EQ(Medals(), 12);
    EXPECT_TRUE(updates.empty());

    Gold().SetValue(30);
    Seasons().UnlockRewardWithGold(*Ladder()[1]);
    EXPECT_EQ(Gold().Value(), 0);
    // The 12 medals are lifted to the tier's 25, not increased by 25. The first move came from
    // gaining the 12, the second from the unlock, and that one carries the gold flag.
    EXPECT_EQ(Medals(), 25);
    EXPECT_EQ(updates.size(), 1u);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[1].Level, 3);
    EXPECT_TRUE(moves[1].IsAvailableThroughGoldPurchase);

    Seasons().GainMedals(5);
    // Unlocks on the tier itself, past the payment. It needs 25 medals and 30 are there, so the 30
    // stay.
    Ladder()[1]->UnlockUsingGold();
    EXPECT_EQ(Medals(), 30);
}

TEST_F(SeasonPassTest, RewardSetsCycleAfterTheDefaultAndWithoutCyclingSetsTheDefaultStays) {
    SeasonPassSettings::SeasonPassRewardsSets sets;
    sets.defaultRewardSet.battlePassId = "default";
    sets.SetFirstSeasonToStartCycling(5);
    // Season 7 is past the start of cycling, but an empty list of cycling sets falls back to the
    // default.
    EXPECT_EQ(sets.GetCurrentRewardSet(7).battlePassId, "default");
    for (const char* id : {"a", "b", "c"}) sets.cyclingRewardsSets.push_back({.battlePassId = id});
    std::string used;
    // From season 5 on the set is (season - 5) % 3: 5 gives a, 7 gives c, and 8 wraps round to a.
    for (int season = 1; season <= 8; ++season) used += sets.GetCurrentRewardSet(season).battlePassId + " ";
    EXPECT_EQ(used, "default default default default a b c a ");
}

TEST_F(SeasonPassTest, PremiumTotalsSumByKindInTheOrderOfFirstAppearance) {
    const RewardDto none;
    // Built by hand with its own ladder, apart from the season the system runs. Gold sums to 50 +
    // 100 = 150 although a chest stands between the two, Wood counts twice, Stone once, and the
    // empty sixth tier adds no entry.
    const SeasonPassInstance season(
        1, {}, {},
        {Tier(1, none, GoldDto(50)), Tier(2, none, Chest("Wood")), Tier(3, none, GoldDto(100)),
         Tier(4, none, Chest("Wood")), Tier(5, none, Chest("Stone")), Tier(6, none, none)},
        {});
    std::vector<std::string> totals;
    for (const TotalRewardsEntry& entry : season.TotalPremiumRewards())
        totals.push_back(fmt::format("{} {}", entry.reward->ItemId(), entry.amount));
    EXPECT_THAT(totals,
                testing::ElementsAre(testing::StartsWith("gold_"), testing::HasSubstr(" 2"), testing::HasSubstr(" 1")));
    EXPECT_EQ(season.TotalPremiumRewards()[0].amount, 150);
    // Chests are totalled by box type, so Wood and Stone are separate entries. The reference cast
    // throws std::bad_cast if an entry holds another kind of reward.
    EXPECT_EQ(dynamic_cast<const BoxReward&>(*season.TotalPremiumRewards()[1].reward).boxTypeId, "Wood");
    EXPECT_EQ(dynamic_cast<const BoxReward&>(*season.TotalPremiumRewards()[2].reward).boxTypeId, "Stone");
}

TEST_F(SeasonPassTest, TheLadderIsSavedTierByTierAndABlankSaveResetsIt) {
    SeasonPassInstance& season = *Seasons().CurrentInstance();
    // The two tiers get different flags, so a state read back into the wrong tier would show.
    Ladder()[0]->Load({.IsFreeRewardClaimed = true, .IsPremiumRewardClaimed = true});
    Ladder()[2]->Load({.IsAvailableThroughGoldPurchase = true});
    const std::string saved = season.SerializeRewards();
    EXPECT_THAT(saved, testing::HasSubstr(R"("IsFreeRewardClaimed":true)"));

    // Clears the live ladder first; without this the checks below would pass even if reading the
    // text did nothing.
    season.ResetRewards();
    season.DeserializeRewards(saved);
    EXPECT_TRUE(Ladder()[0]->IsPremiumRewardClaimed());
    EXPECT_TRUE(Ladder()[2]->IsAvailableThroughGoldPurchase());

    // A shorter save leaves the tiers after it as they are; a longer one is read as far as the ladder goes.
    season.DeserializeRewards(R"([{"IsFreeRewardClaimed": false}])");
    EXPECT_FALSE(Ladder()[0]->IsFreeRewardClaimed());
    EXPECT_TRUE(Ladder()[2]->IsAvailableThroughGoldPurchase());
    // An empty object still counts as an entry, with its flags unset, so tier 3 loses its gold
    // flag. The fourth entry has no tier and is dropped.
    season.DeserializeRewards(R"([{}, {}, {}, {"IsFreeRewardClaimed": true}])");
    EXPECT_FALSE(Ladder()[2]->IsAvailableThroughGoldPurchase());

    Ladder()[1]->Load({.IsFreeRewardClaimed = true});
    // Blank text resets the ladder, whereas a list that is too short leaves the later tiers alone.
    season.DeserializeRewards("  ");
    EXPECT_FALSE(Ladder()[1]->IsFreeRewardClaimed());
}

TEST_F(SeasonPassTest, EverySlotShowsItsMissionsAndAClaimedOneMakesWayForTheNext) {
    // Five missions are on show: one from each of slots 0 to 2 and two from slot 3.
    EXPECT_THAT(ShownSlots(), testing::ElementsAre(0, 1, 2, 3, 3));
    const std::vector<std::string> before = Shown();
    Claim(Seasons().CurrentObjectives()[1]);
    EXPECT_EQ(Medals(), 10);
    EXPECT_THAT(ShownSlots(), testing::ElementsAre(0, 1, 2, 3, 3));
    // The replacement takes the claimed mission's position, so its neighbours stay where they
    // were.
    EXPECT_NE(Shown()[1], before[1]);
    EXPECT_EQ(Shown()[0], before[0]);
    EXPECT_EQ(Shown()[2], before[2]);

    Save();
    SlotObjectivesSaveData done;
    // The claimed mission is in slot 1, while the saved fields count from one, hence slot2Data.
    SavedJson::ReadIfAny(Saves().GetString(PrefsKeysEnum::SeasonPassCompletedMissions), done);
    EXPECT_THAT(done.slot2Data, testing::ElementsAre(before[1]));
    // A claimed mission is not saved at all; the shown ones are, as shown.
    const std::string missions = Saves().GetString(PrefsKeysEnum::SeasonPassObjectives);
    EXPECT_THAT(missions, testing::Not(testing::HasSubstr(before[1])));
    EXPECT_THAT(missions, testing::HasSubstr(fmt::format(R"("{}":{{"InProgress":true)", before[0])));
}

TEST_F(SeasonPassTest, APoolStartsOverWhenUsedUpButKeepsItsEventMissionsDone) {
    SeasonPassSlotObjectives slots;
    const ObjectivePtr a = Make(1, "a"), b = Make(1, "b"), event = MakeEventMission(1, "event", 5);
    // Slot 7 has no pool, so its mission is left out and GetSlot(7) below returns null.
    slots.AssignObjectives({a, b, event, Make(7, "no slot")});
    for (const ObjectivePtr& mission : {a, b, event}) slots.CompleteObjective(*mission);

    // With a, b and the event mission done, slot 1 is used up. This call takes a and b off the
    // done list and picks one of them, so asking for a mission can change what is saved.
    const ObjectivePtr next = slots.GetNextObjective(1, {}, false);
    EXPECT_TRUE(next == a || next == b);
    EXPECT_THAT(slots.SaveData().slot2Data, testing::ElementsAre("event"));
    // A running event makes event missions eligible, yet this one is still on the done list and is
    // not offered again.
    EXPECT_NE(slots.GetNextObjective(1, {}, true), event);
    EXPECT_EQ(slots.GetSlot(7), nullptr);
}

TEST_F(SeasonPassTest, WhileAnEventRunsItsLowestRankMissionComesFirstAndNoneIsShownTwice) {
    SeasonPassSlotObjectives slots;
    const int premium = SeasonPassSlotObjectives::PremiumSlot;
    const ObjectivePtr ten = MakeEventMission(premium, "event_10", 10), five = MakeEventMission(premium, "event_5", 5),
                       regular = Make(premium, "regular");
    // Rank 10 is assigned before rank 5, so the first answer below shows that rank decides and not
    // the order of assignment.
    slots.AssignObjectives({ten, five, regular});
    const auto next = [&](const SeasonPassSlotObjectives::Missions& shown, bool eventRuns) {
        const ObjectivePtr mission = slots.GetNextObjective(premium, shown, eventRuns);
        return mission ? mission->ObjectiveId : "none";
    };
    EXPECT_EQ(next({}, true), "event_5");
    EXPECT_EQ(next({five}, true), "event_10");
    EXPECT_EQ(next({five, ten}, true), "regular");
    EXPECT_EQ(next({}, false), "regular");
    // The event missions are still in the pool but do not count without an event, and the regular
    // one is on show. The result is null rather than a duplicate.
    EXPECT_EQ(next({regular}, false), "none");
    // Asking for a mission of an unknown slot throws, while GetSlot answers with null.
    EXPECT_THROW(slots.GetNextObjective(4, {}, false), std::out_of_range);
}

TEST_F(SeasonPassTest, ARestartWithinTheSeasonKeepsMedalsClaimsAndMissionsWithTheirProgress) {
    // 30 medals reach tiers 1 and 2. Tier 1 alone is claimed, for 5 gold, so a claimed and an
    // unclaimed tier both have to come back from the save.
    Seasons().GainMedals(30);
    Ladder()[0]->ClaimFree(false);
    EXPECT_EQ(Gold().Value(), 5);
    const std::string claimed = Seasons().CurrentObjectives()[1]->ObjectiveId;
    Claim(Seasons().CurrentObjectives()[1]);
    const ObjectivePtr counting = Seasons().CurrentObjectives()[2];
    // Makes the mission follow the drone count before it changes; 2 of 3 drones then give a
    // progress of 2/3.
    counting->Initialize();
    GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::CollectDrones, 2);
    ASSERT_FLOAT_EQ(counting->Progress(), 2.0f / 3);
    const std::vector<std::string> shown = Shown();

    Reopen();
    // 30 gained directly plus 10 from the claimed mission.
    EXPECT_EQ(Medals(), 40);
    EXPECT_TRUE(Ladder()[0]->IsFreeRewardClaimed());
    EXPECT_FALSE(Ladder()[1]->IsFreeRewardClaimed());
    EXPECT_THAT(Shown(), testing::UnorderedElementsAreArray(shown));
    EXPECT_THAT(Shown(), testing::Not(testing::Contains(claimed)));
    // Looked up by id, since the comparison above leaves open the order in which missions return.
    const auto restored = std::ranges::find(Seasons().CurrentObjectives(), shown[2], &Objective::ObjectiveId);
    EXPECT_FLOAT_EQ((*restored)->Progress(), 2.0f / 3);
    // Progress that was restored but not yet followed again survives the next save too.
    Reopen();
    const auto again = std::ranges::find(Seasons().CurrentObjectives(), shown[2], &Objective::ObjectiveId);
    EXPECT_FLOAT_EQ((*again)->Progress(), 2.0f / 3);
}

TEST_F(SeasonPassTest, ANewSeasonStartsEmptyAndWithoutThePremiumPassWhileTheUnclaimedLapse) {
    std::make_shared<PremiumSeasonPassReward>()->ClaimReward(std::nullopt, GainType::Purchased);
    EXPECT_EQ(Saves().GetInt(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass), 1);
    EXPECT_TRUE(Seasons().IsPremiumSeasonPassActive().Value());
    Seasons().GainMedals(30);
    // Tier 2 is reached as well but left unclaimed. Its 7 free gold lapse with the season, which
    // is why the gold is still 0 at the end.
    Ladder()[0]->Load({.IsFreeRewardClaimed = true});

    Reopen(30 * Day);
    // The logs are opened before the first Seasons() call, because the system finds and announces
    // the season change as it wakes.
    const EventLog<SeasonNumberChangedGameEvent> ends;
    const EventLog<PremiumSeasonChangedGameEvent> premiums;
    const EventLog<SeasonTierLevelUpGameEvent> moves;
    EXPECT_EQ(Seasons().CurrentInstance()->Id(), 2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].NewSeason, 2);
    ASSERT_EQ(premiums.size(), 1u);
    EXPECT_EQ(premiums[0].Value, -1);
    // At a launch the fall back to tier 1 sends no event; a season that ends during play does send
    // one.
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(Medals(), 0);
    EXPECT_FALSE(Seasons().IsPremiumSeasonPassActive().Value());
    EXPECT_FALSE(Ladder()[0]->IsFreeRewardClaimed());
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_EQ(SeasonPassSystem::LastLaunchedSeason(), 2);
    EXPECT_EQ(Saves().GetInt(PrefsKeysEnum::DisableInterstitials), 1);
    EXPECT_THAT(ShownSlots(), testing::ElementsAre(0, 1, 2, 3, 3));
}

TEST_F(SeasonPassTest, AClockThatGoesBackStartsItsSeasonAfreshWithoutEndingTheLaterOne) {
    Reopen(30 * Day);
    Seasons().GainMedals(12);
    // The clock is now in season 1 while the last launched season is 2. The 12 medals belong to
    // season 2 and are dropped, and no season change is announced.
    Reopen(-30 * Day);
    const EventLog<SeasonNumberChangedGameEvent> ends;
    EXPECT_EQ(Seasons().CurrentInstance()->Id(), 1);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(Medals(), 0);
    EXPECT_EQ(SeasonPassSystem::LastLaunchedSeason(), 1);
}

TEST_F(SeasonPassTest, ASeasonThatEndsDuringPlayIsReplacedOnTheNextFrame) {
    Seasons().GainMedals(12);
    const EventLog<SeasonNumberChangedGameEvent> ends;
    // Opened after the medals were gained, so the move to tier 2 is not logged and the one entry
    // is the fall back to tier 1.
    const EventLog<SeasonTierLevelUpGameEvent> moves;
    Time::Skip(27 * Day);
    RunFrames(2);
    EXPECT_EQ(Seasons().CurrentInstance()->Id(), 2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Medals(), 0);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].Level, 1);
    // Reading the flag clears it, so a second reader would no longer see the change.
    EXPECT_TRUE(Seasons().InstanceChanged());
    EXPECT_FALSE(Seasons().InstanceChanged());
}

// A save whose texts are still being written on a worker when the season ends must not put the ended season back
// under the keys that the new one reads.
TEST_F(SeasonPassTest, ASaveThatLandsAfterTheSeasonEndedWritesNothing) {
    Seasons().GainMedals(12);
    Ladder()[0]->Load({.IsFreeRewardClaimed = true});
    // Every worker waits, so the save's texts are not written before the season has ended.
    std::promise<void> release;
    // A shared future can be waited on by several threads, each through its own copy. If an
    // assertion ends the test early, destroying the promise makes the state ready too, which ends
    // the waits.
    const std::shared_future<void> released = release.get_future().share();
    std::vector<Task<>> busy;
    // Eight tasks block the whole pool as long as it has no more than eight workers; a free one
    // could finish the save too soon.
    for (int i = 0; i < 8; ++i) busy.push_back(RunOnWorker([released] { released.wait(); }));
    const Task<> late = Seasons().SaveData();
    Time::Skip(27 * Day);
    // Nothing before the release may wait for the workers, as that wait would not return.
    for (int frame = 0; frame < 2; ++frame) engine->RunFrame();
    ASSERT_EQ(Seasons().CurrentInstance()->Id(), 2);
    ASSERT_TRUE(late.IsPending());

    release.set_value();
    ASSERT_TRUE(RunUntil([&] { return !late.IsPending(); }));
    // These are the new season's empty values. A save that wrote its results anyway would leave 12
    // and the claimed tier here.
    EXPECT_EQ(Saves().GetInt(PrefsKeysEnum::SeasonPassScore), 0);
    EXPECT_EQ(Saves().GetString(PrefsKeysEnum::SeasonPassRewardsData), "");
}

TEST_F(SeasonPassTest, ThePremiumPassReplacesOneMissionADayForFree) {
    // Without the premium pass the free replacement is refused.
    EXPECT_FALSE(Seasons().TryRefillWithPremiumPass(Seasons().CurrentObjectives()[0]));
    std::make_shared<PremiumSeasonPassReward>()->ClaimReward(std::nullopt, GainType::Purchased);
    const ObjectivePtr first = Seasons().CurrentObjectives()[0];
    EXPECT_TRUE(Seasons().TryRefillWithPremiumPass(first));
    EXPECT_NE(Shown()[0], first->ObjectiveId);
    EXPECT_EQ(Seasons().CurrentObjectives()[0]->SlotID, 0);
    EXPECT_FALSE(Seasons().TryRefillWithPremiumPass(Seasons().CurrentObjectives()[0]));
    // Noon to midnight is just 12 hours, so the allowance follows the calendar day and not a span
    // of 24 hours since the last use.
    Time::Skip(12 * 3600);
    EXPECT_TRUE(Seasons().TryRefillWithPremiumPass(Seasons().CurrentObjectives()[0]));
}

TEST_F(SeasonPassTest, ANewEventCompanyReplacesTheEventMissionsOnShowOnce) {
    // Thursday noon: the week's event company runs.
    Time::Skip(3 * Day);
    const auto events = Systems::Get<TimedEventCompanySystem>();
    ASSERT_TRUE(events->IsActive());
    const std::string first = Shown()[0];
    EXPECT_TRUE(SeasonPassSystem::IsEventObjective(*Seasons().CurrentObjectives()[0]));
    // The pass, woken after the event system, hears of the run that this took first, as at a launch.
    EXPECT_EQ(SeasonPassSystem::LastAvailableEventCompanyId(), events->CurrentInstance()->Id());

    const auto announce = [&](int weeksLater) {
        // The clock stays put, so the current run does not change and both announce(1) calls name
        // the same next run. The second is a repeat and must leave the missions alone.
        const auto next = events->GetEventInstance(events->CurrentInstance()->Id() + 7 * weeksLater);
        EventsManager::SendEvent(TimedEventInstanceChangedGameEvent<TimedEventCompanyInstance>{.NewInstance = next});
    };
    announce(1);
    const std::string replaced = Shown()[0];
    EXPECT_NE(replaced, first);
    announce(1);
    EXPECT_EQ(Shown()[0], replaced);

    // Back on Monday afternoon the event is over, and its mission is not shown again.
    Reopen(4 * Day);
    ASSERT_FALSE(Systems::Get<TimedEventCompanySystem>()->IsActive());
    // An event mission was on show when the game was saved, so it has to be swapped for a regular
    // one on return.
    EXPECT_FALSE(SeasonPassSystem::IsEventObjective(*Seasons().CurrentObjectives()[0]));
    EXPECT_THAT(ShownSlots(), testing::ElementsAre(0, 1, 2, 3, 3));
}

TEST_F(SeasonPassTest, OnlyTheMainCompanysRankOpensThePass) {
    const auto configs = GameSettings::GetSetting<AssemblyCompanyConfigs>();
    EXPECT_FALSE(Seasons().IsRankRequirementMet());
    // Rank 9 exceeds the required 5 but belongs to another company, so it does not count.
    EventsManager::SendEvent(
        PrestigeIncreasedGameEvent{.PrestigeLevel = 9, .Company = configs->GetCompanyTemplate("WesternComp")});
    EXPECT_FALSE(Seasons().IsRankRequirementMet());
    // Exactly the required rank is enough.
    EventsManager::SendEvent(PrestigeIncreasedGameEvent{.PrestigeLevel = 5, .Company = configs->MainCompanyTemplate()});
    EXPECT_TRUE(Seasons().IsRankRequirementMet());
}

TEST_F(SeasonPassTest, TakingTheCloudsSaveDropsOnlyTheLocalPremiumSeason) {
    // Fetched for its effect alone: the system has to exist before the events are sent in order to
    // handle them.
    Systems::Get<SeasonPassConflictResolveSystem>();
    Saves().SaveInt(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass, PrefsTypeEnum::SeasonPass, 7);
    EventsManager::SendEvent(ResolveConflictGameEvent{.UseAlternate = false});
    EXPECT_EQ(Saves().GetInt(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass), 7);
    EventsManager::SendEvent(ResolveConflictGameEvent{.UseAlternate = true});
    // Asks the local store for the key itself, because a value read through GetInt would not tell
    // a removed key from a stored default.
    EXPECT_FALSE(
        LocalSaveStore().KeyExists(Saves().GetFullKey(PrefsKeysEnum::SeasonPassLastSeasonWithPurchasedPremiumPass)));
}

TEST_F(SeasonPassTest, ThePurchaseWindowsVersionSwitchesOnceAndItsPiecesFollow) {
    WriteContent("OldOffer.xml", "<node><SeasonPassVariant viewVariant='Old'/></node>");
    const Ref<SceneObject> piece = Template<>("OldOffer").Instantiate();
    const auto versions = Systems::Get<SeasonPassVersionSystem>();
    const EventLog<StoreRefreshGameEvent> refreshes;
    int switches = 0;
    // The subscription is held in a variable so that it lasts until the end of the test.
    const Subscription counter = versions->OnModeSwitch.Subscribe([&] { ++switches; });
    EXPECT_FALSE(piece->ActiveSelf());

    // Carousel is already the version in use, so switching to it sends no refresh and does not
    // count as a switch.
    versions->SwitchMode(SeasonPassOfferVersion::Carousel);
    EXPECT_TRUE(refreshes.empty());
    EXPECT_EQ(versions->CurrentSeasonPassWindowName(), "SeasonPassPurchaseWindow");
    versions->SwitchMode(SeasonPassOfferVersion::Old);
    EXPECT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(switches, 1);
    EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_EQ(versions->CurrentSeasonPassWindowName(), "SeasonPassPurchaseWindow_old");
}

}  // namespace
