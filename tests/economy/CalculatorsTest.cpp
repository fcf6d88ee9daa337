/*
 * Loads one small balance document into the line, train, crane and manager calculators and
 * compares their answers with results worked out by hand. Some tests then change the document and
 * load it again, to show which parts of a faulty one are turned down while the earlier tables stay
 * in use. The last test gives formulas to calculators that read them as text.
 */
#include "config/RemoteConfigDto.h"
#include "economy/calculators/AssemblyCraneCalculator.h"
#include "economy/calculators/AssemblyLineCalculator.h"
#include "economy/calculators/AssemblyTrainCalculator.h"
#include "economy/calculators/IslandCalculator.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/calculators/SequenceFormulas.h"
#include "engine/core/reflection/JsonMapping.h"
#include "support/SystemsFixture.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The milestone levels and the manager levels are out of order on purpose, as the calculators have
// to sort them. The outer transport_milestone_multipliers holds the level at which a milestone
// falls, 3, and the lists inside train and crane hold the factors, 10 and 2.
constexpr const char* Document = R"({
    "milestone_levels": [50, 10, 25],
    "lines": [{"factory_id": 0, "line_id": 1, "cost_initial": 100, "cost_coef": 2, "value_initial": 8, "value_coef": 1.1,
               "time_initial": 8, "generators_milestone_multipliers": [2, 3, 4]}],
    "transport_milestone_multipliers": [3],
    "worker_amount": [2],
    "transport": [{
        "train": {"capacity_initial": 10, "capacity_coef": 2, "loading_initial": 5, "loading_coef": 3,
                  "movement_initial": 30, "movement_coef": 4, "transport_milestone_multipliers": [10]},
        "crane": {"capacity_initial": 7, "capacity_coef": 2, "transport_milestone_multipliers": [2]}}],
    "upgrade_schedule": [{"capacity": 1}, {"num_carriages": 1, "capacity": 2},
                         {"capacity": 1, "loading_speed": 1, "movement_speed": 1}],
    "milestone_rewards": {"line_rewards": [{"LineIdx": 1, "Reward": 5}], "train_rewards": [{"Reward": 6}],
                          "crane_rewards": []},
    "researchers_progression": {"common_entries": [], "rare_entries": [
        {"level": 3, "required_cards": 4, "required_research_points": 50},
        {"level": 2, "required_cards": 1, "bonuses": [{"bonus_type": "CriticalChance", "bonus_amount": 0.25}]}]}
})";

class CalculatorsTest : public SystemsFixture {
protected:
    CalculatorsTest() { Apply(); }

    // Can be called again after a change to the document. The calculators keep their state between
    // calls, which the tests on refused data rely on.
    void Apply() {
        lines.LoadRemoteConfig(document);
        trains.LoadRemoteConfig(document);
        cranes.LoadRemoteConfig(document);
        managers.LoadRemoteConfig(document);
    }

    RemoteConfigDto document = RemoteConfigDto::Parse(Document, true);
    AssemblyLineCalculator lines;
    AssemblyTrainCalculator trains;
    AssemblyCraneCalculator cranes;
    ManagerCalculator managers;
};

TEST_F(CalculatorsTest, LineGrowthGoesIntoSpeedUntilTheNextMilestonesSpeedOrTheCap) {
    // Production starts at 8 / 8 = 1 and speed at 1 / 8 = 0.125. Growth of 1.1 goes into speed
    // first: level 2 has 0.1375. By level 9 it would be about 0.268, but it stops at 0.25, the
    // speed of milestone 10 (0.125 * 2). Level 25 has 0.125 * 2 * 3 = 0.75, and from level 40 the
    // cap of 1 holds.
    const struct {
        int level;
        double bonus, speed;
    } cases[] = {{1, 1, 0.125}, {2, 1, 0.1375}, {9, 1, 0.25}, {10, 2, 0.25}, {11, 2, 0.275},
                 {25, 6, 0.75}, {40, 6, 1},     {50, 24, 1},  {60, 24, 1}};
    for (const auto& [level, bonus, speed] : cases) {
        const double production = bonus * std::pow(1.1, level - 1);
        EXPECT_NEAR(lines.GetAssemblySpeed(0, 1, level), speed, 1e-6) << level;
        // What speed cannot take up goes into the unit value, so value times speed still equals
        // the production. At level 9 the value is about 2.144 / 0.25 = 8.57.
        EXPECT_NEAR(lines.GetUnitValue(0, 1, level).mainValue * speed / production, 1, 1e-5) << level;
    }
    EXPECT_EQ(lines.GetUnlockCostSoftCurrency(0, 1), 100);
    // 100 * 2^3 = 800, with the level itself as the exponent.
    EXPECT_EQ(lines.GetUpgradeCost(0, 1, 3), 800);
    EXPECT_THROW(lines.GetUnitValue(0, 0, 1), std::out_of_range);
}

TEST_F(CalculatorsTest, TransportCountsScheduledUpgradesAndMilestones) {
    // Level 2 doubles the capacity of 10 once. Level 3 doubles it twice and meets the milestone:
    // 10 * 4 * 10 = 400. Loading makes 5 * 3 * 10 = 150, while speed grows by adding, 30 + 4 = 34,
    // and takes no milestone factor.
    EXPECT_EQ(trains.GetCapacity(0, 2), 20);
    EXPECT_EQ(trains.GetCapacity(0, 3), 400);
    EXPECT_EQ(trains.GetCapacityPerSecond(0, 3), 150);
    EXPECT_EQ(trains.GetSpeed(0, 3), 34);
    EXPECT_EQ(trains.GetCarNum(0, 1), 1);
    // Two carriages of 20 are loaded at 5 per second: 40 / 5 = 8.
    EXPECT_FLOAT_EQ(trains.GetTotalLoadTime(0, 2), 8);
    EXPECT_EQ(cranes.GetCapacity(0, 3), 56);

    EXPECT_EQ(lines.GetRewardForLevel(AssemblyElementId::OfLine("", 0, 1), 9), 5);
    EXPECT_EQ(trains.GetRewardForLevel(AssemblyElementId::OfTrain("", 0), 2), 6);
    // The crane list is empty, and the reward is then 1.
    EXPECT_EQ(cranes.GetRewardForLevel(AssemblyElementId::OfCrane("", 0), 2), 1);
}

TEST_F(CalculatorsTest, AnEmptyDocumentIsReportedAndChangesNoTable) {
    document = {};
    Apply();
    const std::vector<std::string> errors = TakeErrors();
    for (const char* part : {"MilestoneLevels", "Lines", "Train UpgradeSchedule", "Crane Transport",
                             "Milestone Rewards", "ResearchersProgression"})
        EXPECT_THAT(errors, Contains(HasSubstr(std::string("Missing ") + part + " in remote config dto")));
    EXPECT_EQ(trains.GetCapacity(0, 3), 400);
    EXPECT_EQ(trains.GetCarNum(0, 3), 2);
    EXPECT_THAT(lines.MilestoneRanges(), ElementsAre(10, 25, 50));
}

TEST_F(CalculatorsTest, NewMilestonesAreTakenOnlyWithAMultiplierForEach) {
    // Two levels meet three line multipliers and one transport multiplier here, so the lines and
    // trains both keep their old ranges.
    document.MilestoneLevels = {5, 20};
    document.TransportMilestoneMultipliers = {2, 3};
    Apply();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Milestones data is corrupted.")));
    EXPECT_THAT(lines.MilestoneRanges(), ElementsAre(10, 25, 50));
    EXPECT_THAT(trains.MilestoneRanges(), ElementsAre(3));

    // Now the counts agree, 7 and 2 for levels 5 and 20, and a level past both has the product,
    // 14.
    document.Lines->front().GeneratorsMilestoneMultipliers = {7, 2};
    lines.LoadRemoteConfig(document);
    EXPECT_THAT(lines.MilestoneRanges(), ElementsAre(5, 20));
    EXPECT_EQ(lines.milestoneCalculator.GetMilestoneBonusCombined(0, 1, 99), 14);
}

TEST_F(CalculatorsTest, ManagersStartAtTheLowestLevelOfTheirRarity) {
    const ManagerRarity rare = ManagerRarity::Rare;
    // The lowest Rare level is 2 and is displayed as 1. From level 0 the next step is that lowest
    // level, which needs 1 card, and from level 2 it is level 3, which needs 4.
    EXPECT_EQ(managers.GetDisplayedLevel(2, rare), 1);
    EXPECT_EQ(managers.GetCardsToNextLevel({}, 0, rare), 1);
    EXPECT_EQ(managers.GetCardsToNextLevel({}, 2, rare), 4);
    EXPECT_EQ(managers.GetResearchPointsForUpgrade({}, 3, rare), 0);
    // A level above the last adds up what there is, 1 + 4 = 5.
    EXPECT_EQ(managers.GetTotalCards({}, 13, rare), 5);
    EXPECT_EQ(managers.GetBonus(ManagerBonusType::CriticalChance, rare, 2), 0.25f);
    // A bonus that a level lacks takes its neutral value: 0 for a chance, 1 for the discount.
    EXPECT_EQ(managers.GetBonus(ManagerBonusType::CriticalChance, rare, 3), 0);
    EXPECT_EQ(managers.GetBonus(ManagerBonusType::Discount, rare, 2), 1);
    EXPECT_THROW(managers.GetMinimumLevel(ManagerRarity::Event), std::out_of_range);

    // The last entry in the document is level 2, the one that has a bonus to rename.
    document.ResearchersProgression->RareEntries->back().Bonuses.front().BonusType = "Charm";
    EXPECT_THROW(managers.LoadRemoteConfig(document), DataError);
}

TEST_F(CalculatorsTest, FormulasGetTheirParametersByName) {
    IslandCalculator islands;
    FromJsonText(R"({"unlockCostCalculator": {"expression": "100 * level"},
                     "unlockHardCurrencyCostCalculator": {"expression": "level / 2"}})",
                 islands);
    EXPECT_EQ(islands.GetUnlockCost(3), 300);
    // 3 / 2 gives 1, as the fraction is dropped.
    EXPECT_EQ(islands.GetUnlockHardCost(3), 1);

    LinearSequenceCalculator sequence;
    sequence.SetExpression("initialValue + linearCoef * numUpgrades");
    // The arguments are the start, the step and the number of upgrades: 1 + 0.5 * 4 = 3.
    EXPECT_EQ(sequence.DoCalc(1, 0.5, 4), 3);
}

}  // namespace
