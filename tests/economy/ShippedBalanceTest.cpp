#include <cmath>

#include "CompanyFixture.h"
#include "config/RemoteConfigParser.h"
#include "economy/calculators/UpgradableExtensions.h"
#include "save/SaveSystem.h"

namespace {

class ShippedBalanceTest : public CompanyFixture {
protected:
    static AssemblyCompanyConfigs& Configs() { return *GameSettings::GetSetting<AssemblyCompanyConfigs>(); }
    void LoadMain() { Finish(Sites().LoadAssemblyCompany(Configs().MainCompanyTemplate())); }

    // The cash gained per second, once the first rounds are over.
    static double MeasureIncome() {
        Simulate(60);
        const double before = Cash();
        Simulate(300);
        return (Cash() - before) / 300;
    }
};

TEST_F(ShippedBalanceTest, EveryElementCanReachItsTopLevelAndHasItsManagers) {
    for (const auto& company : Configs().GetAllCompanies()) {
        RemoteConfigParser::LoadBundled(*company);
        // An event's club has one manager for each of its places; the main company has two for the bar and the vault.
        const bool isMain = company.get() == Configs().MainCompanyTemplate();
        const AssemblyCompanySettings& settings = *company->Settings();
        const AssemblyLineCalculator& lines = settings.GetAssemblyLineCalculator();
        const AssemblyTrainCalculator& trains = settings.GetAssemblyTrainCalculator();
        const AssemblyCraneCalculator& cranes = settings.GetAssemblyCraneCalculator();
        for (int rank = 1; rank <= 20; ++rank)
            EXPECT_GE(company->GetDefaultSoftCurrency(rank), lines.GetUnlockCostSoftCurrency(0, 0));
        EXPECT_EQ(std::ssize(trains.upgradeSchedule.schedule), trains.MaxLevel());
        EXPECT_EQ(cranes.workers.size(), cranes.MilestoneRanges().size());

        for (const auto& site : company->AssemblySites()) {
            const int index = site->ManageableID().factoryIndex;
            EXPECT_LE(trains.GetCarNum(index, trains.MaxLevel()), 1 + std::ssize(site->GetBonusAssemblyTrains()));
            EXPECT_LE(std::ranges::max(cranes.workers), site->GetAssemblyCrane().GetMaxCranes());
            for (const AssemblyElement* element : site->GetElements()) {
                SCOPED_TRACE(element->IdText());
                const AssemblyElementId& id = element->ManageableID();
                const IUpgradeCalculator& calculator = element->UpgradeCalculator();
                const int top = calculator.MaxLevel();
                EXPECT_EQ(calculator.MilestoneRanges().back(), top);
                EXPECT_TRUE(std::isfinite(UpgradableExtensions::CacheRawUpgradeCostsSum(*element).back().mainValue));

                const CompanyManagerConfig& managers = settings.GetCompanyManagerConfig();
                EXPECT_TRUE(managers.GetConfig({id, ManagerConfigCollection::MainBonusType(id.assemblyType)}));
                if (id.IsAssemblyLineType()) {
                    EXPECT_GT(lines.GetUnitValue(index, id.lineIndex, top), 0);
                } else {
                    EXPECT_GT(static_cast<const TransportCalculator&>(calculator).GetCapacity(index, top), 0);
                    if (isMain) EXPECT_TRUE(managers.GetConfig({id, ManagerBonusType::LoadingSpeed}));
                }
            }
        }
    }
}

TEST_F(ShippedBalanceTest, EveryManagerHasANameAndGetsBetterWithEachLevel) {
    LoadMain();
    const ManagerCalculator& calculator = Company().Settings()->GetManagerCalculator();
    for (const auto& config : Company().GetAllManagerConfigs()) {
        EXPECT_EQ(config->Name.find('_'), std::string::npos) << config->Name;
        for (int level = 1; level <= calculator.GetMaximumLevel(); ++level) {
            EXPECT_GT(calculator.GetBonus(config->BonusType(), config->Rarity, level),
                      calculator.GetBonus(config->BonusType(), config->Rarity, level - 1))
                << config->ExportID << " " << level;
        }
    }
}

// The tutorial keeps the bar and the vault shut until rank 3.
TEST_F(ShippedBalanceTest, BarAndVaultAtLevelOneCarryWhatRankTwoEarns) {
    LoadMain();
    Company().IncreasePrestige(true);
    for (const int level : {40, 25, 5}) {
        AssemblyLine& line = Line(Site().UnlockNextAssemblyLine(2));
        line.SetLevel(level, 1);
        line.GetManagerConfigCollection().ManagerConfigs.front()->Level = 2;
    }
    Company().RecalculateManagerBonuses();
    EXPECT_NEAR(MeasureIncome() / Site().GetTotalLinesIncomePerSecond().mainValue, 1, 0.1);
}

// Otherwise the windows would point the player at the wrong bottleneck.
TEST_F(ShippedBalanceTest, TransportDeliversAboutWhatItsWindowsPromise) {
    LoadMain();
    for (int rank = 2; rank <= 4; ++rank) Company().IncreasePrestige(true);
    for (int line = 0; line < 6; ++line) Site().UnlockNextAssemblyLine(4);
    // As in play, the money is at the far end. Elsewhere there is too little to fill a tray.
    Line(5).SetLevel(400, 1);
    Company().SetManagerLevel_one();
    // Levels only rise: loads that are under way would distort the next measurement otherwise.
    for (const auto& [bar, vault] : {std::pair(25, 1), {25, 60}, {60, 90}, {130, 100}}) {
        Site().GetAssemblyTrain().SetLevel(bar, 1);
        Site().GetAssemblyCrane().SetLevel(vault, 1);
        Site().GetAssemblyCrane().WarehouseCargo.SetValue(0);
        const double share = MeasureIncome() / Site().GetIncomePerSecond().mainValue;
        EXPECT_THAT(share, testing::AllOf(testing::Gt(0.6), testing::Lt(1.5))) << bar << " " << vault;
    }
}

// A player who levels the stages on at the second rank leaves the first levels of the bar and the vault far behind;
// the stage windows then show the stages' takings times the share that gets through, and together that is what the
// vault gains. The guards, who take turns, are the slower.
TEST_F(ShippedBalanceTest, StageWindowsShowWhatReachesTheVaultWhenTheCarriersAreOverrun) {
    LoadMain();
    Company().IncreasePrestige(true);
    std::vector<const AssemblyLine*> stages;
    for (const int level : {90, 70, 50}) {
        AssemblyLine& line = Line(Site().UnlockNextAssemblyLine(2));
        line.SetLevel(level, 1);
        line.GetManagerConfigCollection().ManagerConfigs.front()->Level = 2;
        stages.push_back(&line);
    }
    Company().RecalculateManagerBonuses();

    constexpr float Frame = 1.0f / 30;
    Simulate(240, Frame);
    EXPECT_TRUE(Site().VaultHoldsBack());
    double shown = 0;
    for (const AssemblyLine* stage : stages) shown += stage->IncomePerSecond.Value().mainValue * Site().CarriedShare();
    const double before = Cash();
    Simulate(300, Frame);
    EXPECT_NEAR((Cash() - before) / 300 / shown, 1, 0.05);
}

// With every stage levelled at rank 4, the waiters fill their trays at the first stages and turn back long before the
// end, so they bring several times what their trays and pace alone would promise; the guards take turns and bring
// less. The HUD's income, the "Carried" of the slower carrier and the advice go by what really reaches the vault.
struct Bottleneck {
    const char* name;
    int bar, vault;
    bool barIsSlower;
};

class ShippedBottleneckTest : public ShippedBalanceTest, public testing::WithParamInterface<Bottleneck> {
protected:
    static constexpr float Frame = 1.0f / 30;

    void LevelEveryStage() {
        LoadMain();
        for (int rank = 2; rank <= 4; ++rank) Company().IncreasePrestige(true);
        for (int line = 0; line < 6; ++line) Line(Site().UnlockNextAssemblyLine(4)).SetLevel(150, 1);
        Company().SetManagerLevel_one();
        Site().GetAssemblyTrain().SetLevel(GetParam().bar, 1);
        Site().GetAssemblyCrane().SetLevel(GetParam().vault, 1);
    }
    // What the bar's and the vault's windows say they carry.
    static double BarCarried() {
        return Site().GetAssemblyTrain().TotalTransport.Value().mainValue * Site().BarDeliveryShare();
    }
    static double VaultCarried() {
        return Site().GetAssemblyCrane().TotalTransport.Value().mainValue * Site().VaultDeliveryShare();
    }
    static double Gained(double seconds) {
        const double before = Cash();
        Simulate(seconds, Frame);
        return (Cash() - before) / seconds;
    }
};

TEST_P(ShippedBottleneckTest, FiguresAndAdviceFollowWhatReachesTheVault) {
    LevelEveryStage();
    Simulate(300, Frame);
    const double hud = Site().GetEarnedPerSecond().mainValue, bar = BarCarried(), vault = VaultCarried();
    const bool barWarned = Site().BarHoldsBack(), vaultWarned = Site().VaultHoldsBack();
    const double gained = Gained(120);

    EXPECT_NEAR(hud / gained, 1, 0.05);
    EXPECT_NEAR((GetParam().barIsSlower ? bar : vault) / gained, 1, 0.05);
    // The other could take far more, and the stages make far more still.
    EXPECT_GT(GetParam().barIsSlower ? vault : bar, 10 * gained);
    EXPECT_GT(Site().GetTotalLinesIncomePerSecond().mainValue, 10 * gained);
    EXPECT_EQ(barWarned, GetParam().barIsSlower);
    EXPECT_EQ(vaultWarned, !GetParam().barIsSlower);
}

// The records of what the carriers bring are kept with the save: a relaunch does not start again from the raw figures.
TEST_P(ShippedBottleneckTest, FiguresAreRightFromTheFirstSecondsAfterALoad) {
    LevelEveryStage();
    Simulate(300, Frame);
    Finish(Sites().Save());
    ASSERT_TRUE(Systems::Get<SaveSystem>()->SaveToPersistentLocation());
    Relaunch();
    LoadMain();
    ASSERT_EQ(Site().GetAssemblyCrane().Level().Value(), GetParam().vault);

    Simulate(3, Frame);
    const double hud = Site().GetEarnedPerSecond().mainValue;
    const double slower = GetParam().barIsSlower ? BarCarried() : VaultCarried();
    const bool warned = GetParam().barIsSlower ? Site().BarHoldsBack() : Site().VaultHoldsBack();
    const double gained = Gained(120);
    EXPECT_NEAR(hud / gained, 1, 0.1);
    EXPECT_NEAR(slower / gained, 1, 0.1);
    EXPECT_TRUE(warned);
}

INSTANTIATE_TEST_SUITE_P(ShippedBalance, ShippedBottleneckTest,
                         testing::Values(Bottleneck{"Bar", 10, 100, true}, Bottleneck{"Vault", 130, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
