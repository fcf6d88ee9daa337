/*
 * Checks that assembly lines sell the levels each step offers, and that managers are hired and
 * promoted with cards and research points. The fixture loads a company with milestones at levels 5
 * and 15, then its helpers set cash and step before each purchase. Outcomes are read from live
 * values, recorded events and player stats. A last test covers the arithmetic of manager bonuses
 * alone.
 */
#include "CompanyFixture.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/stats/PlayerStats.h"

namespace {

using namespace UpgradableExtensions;

// Every level costs 50, up to level 20.
class UpgradingTest : public CompanyFixture {
protected:
    enum StepIndex { One, ToMilestone, Max };

    UpgradingTest() {
        Load();
        AssemblyLineCalculator& lines = Company().Settings()->GetAssemblyLineCalculator();
        std::vector<MilestoneCalculator::ElementMultipliers> doubling;
        for (int line = 0; line < 6; ++line) doubling.push_back({0, line, {2, 2}});
        lines.milestoneCalculator.TryUpdate({5, 15}, doubling);
        lines.milestoneRewardCalculator.rewards = {{0, 0, 3}};
        Site().UnlockNextAssemblyLine(1);
    }

    // Cash is set, not added to, so whatever an earlier purchase left over is dropped.
    static void Buy(StepIndex step, double cash) {
        Company().SoftCurrency.SetValue(cash);
        Line().UpgradeAmountStep().SetValue(step);
        UpgradeAssembly(Line());
    }
    static int Count(CollectedValueType key, std::string_view internalKey = {}) {
        return GameSettings::GetSetting<PlayerStats>()->GetIntValue(key, CollectedContainerType::Total, internalKey);
    }
};

TEST_F(UpgradingTest, StepsBuyWhatTheyOfferAndMilestonesPayThroughAContract) {
    EventLog<NotEnoughMoneyGameEvent> refusals;
    EventLog<ResearchPointsForUpdateGameEvent> grants;
    // Milestone 5 is four levels above level 1 and costs 200, so 199 is refused outright instead
    // of buying three levels. Max with 49 cannot pay for a single level.
    Buy(ToMilestone, 199);
    Buy(Max, 49);
    EXPECT_EQ(refusals.size(), 2u);
    EXPECT_EQ(Line().Level().Value(), 1);

    Buy(ToMilestone, 200);
    EXPECT_EQ(Line().Level().Value(), 5);
    EXPECT_EQ(Cash(), 0);
    // 175 buys three levels and leaves 25. The stat counts levels, not purchases: 4 + 3 = 7.
    Buy(Max, 175);
    EXPECT_EQ(Line().Level().Value(), 8);
    EXPECT_EQ(Cash(), 25);
    EXPECT_EQ(Count(CollectedValueType::UpgradeAssemblyType, "Line"), 7);

    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(Company().ResearchPoints.Value(), 0);
    Finish(Sites().Save());
    EXPECT_EQ(Company().ResearchPoints.Value(), 3);
}

TEST_F(UpgradingTest, NothingIsSoldPastTheTopLevel) {
    // Four levels remain above 16, so the call with valid stops at 200; the one without it prices
    // five.
    Line().SetLevel(16, 1);
    int valid = 0;
    EXPECT_EQ(UpgradeCost(Line(), std::numeric_limits<int>::max(), valid), 200);
    EXPECT_EQ(valid, 4);
    EXPECT_EQ(UpgradeCost(Line(), std::numeric_limits<int>::max()), 250);

    Buy(ToMilestone, 1000);
    EXPECT_EQ(Line().Level().Value(), 20);
    for (const StepIndex step : {One, ToMilestone, Max}) {
        Buy(step, 1000);
        EXPECT_FALSE(CanUpgrade(Line(), 1000));
        EXPECT_EQ(Cash(), 1000);
    }
}

TEST_F(UpgradingTest, FirstCardHiresAManagerAndLaterLevelsNeedCardsAndResearch) {
    // The promotion takes 30 research points and 5 cards. Hiring uses one of the first 3 cards,
    // and the 2 left are too few; 4 more make 6, of which 1 remains.
    Company().Settings()->GetManagerCalculator().common[1] = {2, {{ManagerBonusType::ProductionBoost, 4}}, 30, 5};
    ManagerConfig& config = *Line().GetManagerConfigCollection().ManagerConfigs.front();
    ManagersCollection& cards = Company().PlayerCollectibles();
    const auto promote = [&] {
        ManagerUpgradeCommand(config.Level, [&](int level) { config.Level = level; }, false, false).Execute(config);
    };
    EventLog<ManagerUpgradeGameEvent> upgrades;

    cards.AddManagerCard(config.ID(), config.Rarity, 3);
    EXPECT_TRUE(Line().IsAutomated());
    EXPECT_TRUE(cards.HasNewCardNotification(config.ID()));
    EXPECT_FALSE(cards.HasUpgradeCardNotification(config.ID()));

    Company().ResearchPoints.SetValue(30);
    promote();
    cards.AddManagerCard(config.ID(), config.Rarity, 4);
    EXPECT_TRUE(cards.HasUpgradeCardNotification(config.ID()));
    Company().ResearchPoints.SetValue(29);
    promote();
    EXPECT_EQ(config.Level, 1);

    Company().ResearchPoints.SetValue(30);
    promote();
    EXPECT_EQ(Line().AssemblyUnitValue.Value(), 40);
    EXPECT_EQ(cards.GetNumCards(config.ID()), 1);
    EXPECT_EQ(Company().ResearchPoints.Value(), 0);
    // The hire raises this event too, marked Unlocked, but only the promotion enters the
    // UpgradeManagers stat.
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_TRUE(upgrades[0].Unlocked);
    EXPECT_EQ(upgrades[1].ResearchCost, 30);
    EXPECT_EQ(Count(CollectedValueType::UpgradeManagers), 1);
    EXPECT_EQ(Count(CollectedValueType::CollectCommonCards), 7);
}

TEST(ManagerBonusesTest, ChancesAddUpAndTheRestMultiply) {
    ManagerBonuses bonuses;
    bonuses.SetBonus(ManagerBonusType::CriticalChance, 0.25f);
    bonuses.SetBonus(ManagerBonusType::Capacity, 3);
    // None has to be neutral for added and multiplied bonuses alike.
    EXPECT_EQ(bonuses * ManagerBonuses::None(), bonuses);
    EXPECT_EQ((bonuses * bonuses).CriticalChance(), 0.5f);
    EXPECT_EQ((bonuses * bonuses).CapacityMultiplier(), 9);
    EXPECT_EQ(ManagerBonuses::Format(ManagerBonusType::CriticalChance, 0.125f), "12.50%");
}

}  // namespace
