/*
 * Checks how player statistics are counted per scope and how they last through saves, rank-ups and
 * a change of company. A count goes in once through UpdateValue() and is read back by scope:
 * Total, Prestige or AllCompanies. LoadData() ties the counts to a company, so most tests call
 * LoadMain() before they count or read.
 */
#include "CompanyFixture.h"
#include "economy/stats/PlayerStats.h"
#include "save/SaveSystem.h"

namespace {

using enum CollectedValueType;
using enum CollectedContainerType;

class PlayerStatsTest : public CompanyFixture {
protected:
    static PlayerStats& Stats() { return *GameSettings::GetSetting<PlayerStats>(); }
    static SaveSystem& Save() { return *Systems::Get<SaveSystem>(); }
    static void LoadMain() {
        Stats().LoadData(*GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate());
    }
};

TEST_F(PlayerStatsTest, CountsSurviveARestartAndARankUpClearsOnlyItsOwnScope) {
    LoadMain();
    Stats().UpdateValue(ProduceVehicles, 5, true, "Category0Id0");
    Stats().UpdateValue(SellVehiclesForSoftCurrency, BigValue(10), true, "a line");
    Stats().UpdateValue(SellVehiclesForSoftCurrency, BigValue(20), true, "a site");
    // This save is not waited for, so the clearing below starts right behind it. The totals must
    // reach the store all the same.
    Stats().SaveData().Forget();
    Finish(Stats().ClearPrestigeData());
    Save().SaveToPersistentLocation();

    Relaunch();
    LoadMain();
    EXPECT_EQ(Stats().GetIntValue(ProduceVehicles, Total, "Category0Id0"), 5);
    EXPECT_EQ(Stats().GetIntValue(ProduceVehicles, Total, "Category0Id1"), 0);
    // Read without a key, the value is the sum over the keys: 10 from the line and 20 from the
    // site.
    EXPECT_EQ(Stats().GetBigValue(SellVehiclesForSoftCurrency, AllCompanies), 30);
    EXPECT_EQ(Stats().GetBigValue(SellVehiclesForSoftCurrency, Prestige), 0);
}

TEST_F(PlayerStatsTest, ASaveHoldsTheCountsOfTheMomentItStarted) {
    Stats().UpdateValue(EarnSoftCurrency, BigValue(1500));
    const Task<> saving = Stats().SaveData();
    // Counted after the save was started, this 1 must stay out of the text, which holds 1500 and
    // not 1501.
    Stats().UpdateValue(EarnSoftCurrency, BigValue(1));
    Finish(saving);
    EXPECT_THAT(
        Save().GetString(PrefsKeysEnum::MainStatsTotalV2),
        testing::HasSubstr(R"("_bigValueStatsDictionary":{"_statsDictionary":{"EarnSoftCurrency":{"val":1500.0}})"));
}

TEST_F(PlayerStatsTest, AnotherCompanyDoesNotInheritTheCounts) {
    LoadMain();
    Stats().UpdateValue(CollectChests, 4);
    // Loading the same company again must not clear or double counts that no save has stored yet.
    LoadMain();
    EXPECT_EQ(Stats().GetIntValue(CollectChests, Total), 4);

    Load();
    Stats().LoadData(Company());
    EXPECT_EQ(Stats().GetIntValue(CollectChests, Total), 0);
    EXPECT_EQ(Stats().GetIntValue(CollectChests, Prestige), 0);
    // A new company starts its own scopes at zero, while the count across companies keeps the 4
    // from the first one.
    EXPECT_EQ(Stats().GetIntValue(CollectChests, AllCompanies), 4);
}

TEST_F(PlayerStatsTest, TheFirstSaveFormatIsTakenOverAndAnUnreadableDocumentIsSetAside) {
    // The old format is a list of typed entries, and its lower-case key still has to find
    // EarnSoftCurrency. Once its values are taken over, the old document is removed, so a later
    // load cannot bring them in again.
    Save().SaveString(PrefsKeysEnum::MainStatsTotal, PrefsTypeEnum::Stats, R"([
        {"type": "bigvalue", "key": "earnsoftcurrency", "val": {"val": 70}},
        {"type": "InternalStatDictionary", "key": "UpgradeAssemblyType", "val": [{"t": "Integer", "k": "Line", "v": 9}]}])");
    Save().SaveString(PrefsKeysEnum::MainStatsPrestigeV2, PrefsTypeEnum::Stats, "[1]");
    LoadMain();
    EXPECT_EQ(Stats().GetBigValue(EarnSoftCurrency, Total), 70);
    EXPECT_EQ(Stats().GetIntValue(UpgradeAssemblyType, Total, "Line"), 9);
    EXPECT_FALSE(Save().KeyExists(PrefsKeysEnum::MainStatsTotal));
    // The single error belongs to the prestige document, whose root is a list. It does not keep
    // the totals from loading.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
