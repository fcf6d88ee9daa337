/*
 * Feeds tab-separated rows, as copied from a sheet, to the parsers and checks the values that
 * arrive in the settings and calculators. The samples mix in blank rows, headers, units and both
 * decimal signs.
 */
#include "config/SheetParsers.h"
#include "support/SystemsFixture.h"

namespace {

class SheetParsersTest : public SystemsFixture {};

TEST_F(SheetParsersTest, CoefficientRowsFindTheirElement) {
    AssemblyLineCoefficients lines{{{.factoryIndex = 2}, {.factoryIndex = 1, .lineIndex = 1}}};
    AssemblyLineCoefficientsParser{"1\t2\t3\t4\t5\r\n \n10\t20\t1.5\t1,25\t6", 1}.Parse(lines);
    ASSERT_EQ(lines.assemblyCoefficients.size(), 3u);
    EXPECT_EQ(lines.assemblyCoefficients[1].upgradeCost.Term(1), 15);
    EXPECT_EQ(lines.assemblyCoefficients[1].unitValue.Term(1), 25);
    EXPECT_THROW(AssemblyLineCoefficientsParser{"1\t2"}.Parse(lines), DataError);

    TransportationCoefficients trains, cranes;
    const std::string rest = "\t1\t1\t1\t1\t1\t1\t1\n";
    // Rows alternate between the two: 5 is the first train, 6 the first crane and 7 the second
    // train.
    TransportationCoefficientsParser{"5" + rest + "6" + rest + "7" + rest}.Parse(trains, cranes);
    EXPECT_EQ(cranes.Item(0)->upgradeCostCoeffs.initialValue, 6);
    EXPECT_EQ(trains.Item(1)->upgradeCostCoeffs.initialValue, 7);
}

TEST_F(SheetParsersTest, CranesGainSpeedWhereTrainsGainACarriage) {
    const std::string rows = "1\t1\t1\t0\t0\n2\t2\t0\t0\t1";
    UpgradeSchedule trains, cranes;
    TrainUpgradeScheduleRawTextParser{rows}.Parse(trains);
    CraneUpgradeScheduleRawTextParser{rows}.Parse(cranes);
    EXPECT_EQ(trains.TotalNumCapacityUpgrades(), 2);
    EXPECT_EQ(trains.TotalNumMovementUpgrades(), 1);
    EXPECT_EQ(cranes.TotalNumMovementUpgrades(), 2);
}

TEST_F(SheetParsersTest, ManagerRowsAreReadByTheirDigits) {
    ManagerCalculator managers;
    // The header row is passed over. 12.50% becomes the factor 1.125, and the comma in 1,200
    // groups thousands here. The points stand in the row of level 2 but are asked for at level 1,
    // the level being left.
    ManagerBonusParser{"Level\t\t\nLv 2\tx4\tx1\t12.50%\tx3\tx2\t1,200\t8"}.ParseRare(managers);
    EXPECT_EQ(managers.GetBonus(ManagerBonusType::CriticalChance, ManagerRarity::Rare, 2), 1.125f);
    EXPECT_EQ(managers.GetBonus(ManagerBonusType::CriticalValue, ManagerRarity::Rare, 2), 3);
    EXPECT_EQ(managers.GetResearchPointsForUpgrade({}, 1, ManagerRarity::Rare), 1200);
}

}  // namespace
