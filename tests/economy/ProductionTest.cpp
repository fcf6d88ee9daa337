/*
 * Checks production on the lines and the figures derived from it: vault contents, shown income,
 * boosters, critical sales and the order in which lines open. The tests load a company, change one
 * part of it, tick it by Simulate() or UpdateTick() and compare exact amounts. These rest on the
 * recipe's plain numbers: a line makes one unit a second worth 10, so six staffed lines earn 60.
 * The last test checks element ids and needs no company.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "CompanyFixture.h"
#include "config/DebugSettings.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/TotalIncomeWrapper.h"

namespace {

// The waiters stand still, so that the vaults show what was produced.
class ProductionTest : public CompanyFixture {
protected:
    ProductionTest() { GameSettings::GetSetting<DebugSettings>()->manualTrainControl = true; }
};

TEST_F(ProductionTest, EachTapIsOneCycleUntilTheFirstCardHiresAManager) {
    Load();
    Sites().UnlockAssemblyLine(0);
    int announced = 0;
    const Subscription listener = Line().ManualCycleStarted.Subscribe([&] { ++announced; });
    Simulate(5);
    EXPECT_EQ(Vault(), 0);

    // The second tap comes half a second into the cycle and must neither queue another one nor
    // announce itself, so five more seconds leave a single unit of 10 in the vault.
    Line().ManuallyActivateLine();
    Simulate(0.5);
    Line().ManuallyActivateLine();
    Simulate(5);
    EXPECT_EQ(Vault(), 10);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Line().RealIncomePerSecond.Value(), 0);

    Company().PlayerCollectibles().AddManagerCard({Line().ManageableID(), ManagerBonusType::ProductionBoost},
                                                  ManagerRarity::Common, 1);
    // One long tick has to pay the whole cycles it spans and keep the rest: 3.5 seconds are three
    // units, taking the vault from 10 to 40, and half a cycle of progress.
    Company().UpdateTick(3.5f);
    EXPECT_EQ(Vault(), 40);
    EXPECT_FLOAT_EQ(Line().Progress(), 0.5f);
}

TEST_F(ProductionTest, ShownIncomeIsTheBottleneck) {
    recipe.craneCapacity = recipe.loadingRate = 400;
    recipe.trainCapacity = 1000;
    Load();
    const auto shown = [] { return Sites().TotalIncome()->TotalIncome.Value(); };
    EXPECT_EQ(shown(), 0);
    TestCompany::Staff(Company());
    EXPECT_EQ(shown(), 60);

    // The boosters double the lines from 60 to 120. That is more than the carriers can move, so
    // the shown income stops at their 100.
    for (AssemblyLine* line : Site().SortedAssemblyLines()) line->RenewBooster();
    // 400 in a cycle of two seconds' loading and two of walking.
    EXPECT_EQ(shown(), 100);
    EXPECT_EQ(Company().GetIncomePerSecond(), 100);
}

TEST_F(ProductionTest, CriticalUnitsPayTheirMultiplier) {
    Load();
    Sites().UnlockAssemblyLine(0);
    ManagerBonuses bonuses;
    bonuses.SetBonus(ManagerBonusType::CriticalChance, 0.25f);
    bonuses.SetBonus(ManagerBonusType::CriticalValue, 5);
    Line().RecalculateManagerBonuses(bonuses, Company().Settings()->GetManagerCalculator());

    Line().SellItems(10'000, 1);

    // A quarter of the units pay five times, so the mean factor is 0.75 + 0.25 * 5 = 2, and 10,000
    // units worth 10 come to 200,000. With independent draws the standard deviation is about
    // 1,730, so the 6,000 allowed is some three and a half of them.
    EXPECT_NEAR(Vault(), 200'000, 6000);
}

// A working stage's tick only moves its unit on. Whatever else it reads, changed by anyone and even by a sale in the
// midst of the same tick, gives it its whole tick back: a stage that stopped neither sells nor moves on.
TEST_F(ProductionTest, AWorkingStageIsTickedWholeOnceAnythingItReadsChanges) {
    LoadStaffed();
    // Stopping at half a second leaves stages in the middle of a dance, where a wrongly shortened
    // tick would show as a sale or as progress.
    Simulate(2.5);
    const struct {
        const char* change;
        int line;
        // Without a manager it finishes the dance under way, and then waits for a tap at the start.
        bool finishesItsDance;
        std::function<void(AssemblyLine&)> make;
    } changes[] = {
        {"level 0, as a restore sets it", 2, false, [](AssemblyLine& line) { line.Level().SetValue(0); }},
        {"locked unannounced", 3, false, [](AssemblyLine& line) { line.SetStatusInstant(LockStatus::Locked, false); }},
        {"its manager gone", 4, true, [](AssemblyLine& line) { line.SetActiveManager(nullptr); }},
    };
    for (const auto& [change, index, finishesItsDance, make] : changes) {
        AssemblyLine& line = Line(index);
        int sales = 0;
        const Subscription counting = line.UnitSold.Subscribe([&] { ++sales; });
        const float progress = line.Progress();
        make(line);
        Simulate(10);
        EXPECT_EQ(sales, finishesItsDance ? 1 : 0) << change;
        // A stage at level 0 or locked freezes where it was. One without a manager sells the unit
        // it had begun, once in ten seconds, and then rests at 0.
        EXPECT_EQ(line.Progress(), finishesItsDance ? 0 : progress) << change;
    }

    // The first stage's sale locks the second one within the tick, before its turn has come. The
    // second must notice this and keep its progress, although it would have finished a dance too.
    const Subscription stop = Line(0).UnitSold.Subscribe([] { Line(1).SetStatusInstant(LockStatus::Locked, false); });
    const float second = Line(1).Progress();
    // Both stages finish a dance in this tick, the second after the first has sold.
    Company().UpdateTick(1);
    EXPECT_EQ(Line(1).Progress(), second);

    Booster& booster = *Line(5).GetBooster();
    booster.RenewBooster();
    const float left = booster.RemainingSeconds.Value();
    const double vault = Vault(5);
    Simulate(10);
    // A booster has to run down while its stage is merely working. Ten seconds pass, and the check
    // for more than nine leaves room for rounding.
    EXPECT_LT(booster.RemainingSeconds.Value(), left - 9);
    EXPECT_GT(Vault(5), vault);
}

// A club keeps the figures of its stages and carriers; whatever changes one of them, critical sales alone included,
// shows in the club's next figures, read at once or after a tick.
TEST_F(ProductionTest, TheClubsFiguresFollowEveryChangeToItsStagesAndCarriers) {
    // The stages hold the club back, so that its income is theirs.
    recipe.craneCapacity = recipe.loadingRate = recipe.trainCapacity = 1e9;
    LoadStaffed();
    using Figures = std::array<double, 4>;
    const auto figures = [] {
        return Figures{Site().GetIncomePerSecond().mainValue, Site().GetTotalLinesIncomePerSecond().mainValue,
                       Site().GetAllTrainsOutputPerSecond().mainValue, Site().GetCraneOutputPerSecond().mainValue};
    };
    // Works out the same four figures from their parts without the club's kept values. A carrier's
    // output is its capacity divided by its cycle time, times the number of cars for the waiters,
    // and the club's income is the least of the lines, the waiters and the guards.
    const auto afresh = [] {
        double income = 0, real = 0;
        for (const AssemblyLine* line : Site().SortedAssemblyLines()) {
            income += line->GetTotalIncomePerSecond().mainValue;
            real += line->RealIncomePerSecond.Value().mainValue;
        }
        const AssemblyTrain& waiters = Site().GetAssemblyTrain();
        const AssemblyCrane& guards = Site().GetAssemblyCrane();
        const double trains = waiters.Capacity.Value().mainValue / waiters.CycleTime.Value() * waiters.NumCars.Value();
        const double crane = guards.CapacityOfAll.Value().mainValue / guards.CycleTime.Value();
        return Figures{std::min({income, trains, crane}), real, trains, crane};
    };
    ManagerBonuses critical;
    critical.SetBonus(ManagerBonusType::CriticalChance, 0.5f);
    critical.SetBonus(ManagerBonusType::CriticalValue, 3);
    ManagerBonuses capacity;
    capacity.SetBonus(ManagerBonusType::Capacity, 2);
    // The order matters, as each change adds to those before it. The booster that runs out is the
    // one started an entry earlier, whose 30 minutes the 31 simulated ones outlast, and the reset
    // comes last because it undoes the rest.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a level with a milestone's multiplier", [] { Line(1).SetLevel(Line(1).Level().Value() + 1, 2); }},
        {"critical sales",
         [&] { Line(2).RecalculateManagerBonuses(critical, Company().Settings()->GetManagerCalculator()); }},
        {"a booster started", [] { Line(3).RenewBooster(); }},
        {"the booster run out", [] { Simulate(31 * 60, 1); }},
        {"a manager gone", [] { Line(4).SetActiveManager(nullptr); }},
        {"the waiters upgraded", [] { Site().GetAssemblyTrain().SetLevel(TestCompany::StaffedLevel + 1, 1); }},
        {"the guards' capacity",
         [&] {
             Site().GetAssemblyCrane().RecalculateManagerBonuses(capacity,
                                                                 Company().Settings()->GetManagerCalculator());
         }},
        {"the company's booster", [] { Company().RenewBooster(); }},
        {"the club reset", [] { Site().Reset(Company().PrestigeLevel()); }},
    };
    for (const auto& [change, make] : changes) {
        Simulate(0.5);
        const Figures before = figures();
        make();
        // A change that moved no figure would let outdated values pass the next check, so it must
        // show first.
        EXPECT_NE(figures(), before) << change;
        EXPECT_EQ(figures(), afresh()) << change;
        Simulate(0.5);
        EXPECT_EQ(figures(), afresh()) << change;
    }
}

TEST_F(ProductionTest, PermanentBoosterProducesAtItsTopTierAwakeAndAway) {
    LoadStaffed();
    Simulate(0.5);
    Line().GetBooster()->SetPermanentState(true);
    EXPECT_EQ(Line().IncomePerSecond.Value(), 30);

    // The first unit was half made before the booster became permanent, yet it sells for 30 like
    // the second, because the price is that of the moment of sale. Two units make 60.
    Simulate(2);
    EXPECT_EQ(Vault(), 60);
    // The gain for time away has the same factor of 3 as the income above.
    EXPECT_EQ(Line().OfflineGain(100'000, {}, 1), 300'000);
}

TEST_F(ProductionTest, BoosterRenewsTierByTierAndAveragesOverAnAbsence) {
    Load();
    Booster& booster = Company().GetBooster();
    const struct {
        float minutesLeft, renewedMinutes;
        int multiplier;
    } renewals[] = {{0, 30, 2}, {25, 60, 2}, {45, 120, 3}, {100, 120, 3}};
    for (const auto& [minutesLeft, renewedMinutes, multiplier] : renewals) {
        booster.SetBoosterRemainingSeconds(minutesLeft * 60);
        EXPECT_EQ(booster.NextBoosterMultiplier(), multiplier);
        EXPECT_FLOAT_EQ(booster.NextTimeBoostMinutes(), renewedMinutes - minutesLeft);
        booster.RenewBooster();
        EXPECT_EQ(booster.RemainingSeconds.Value(), renewedMinutes * 60);
        EXPECT_EQ(booster.Multiplier(), multiplier);
    }
    EXPECT_TRUE(booster.IsMaxed());

    booster.SetBoosterRemainingSeconds(1800);
    // Half an hour at double and an hour and a half at single speed average (0.5 * 2 + 1.5 * 1) /
    // 2 = 1.25 over the two hours.
    EXPECT_FLOAT_EQ(booster.TimeWarpApproximatedValue(TimeSpan::FromHours(2)), 1.25f);
    const EventLog<BoosterExpiredGameEvent> expiries;
    // The tick that uses up the last second returns true and sends the event. Ticking an expired
    // booster does neither, so listeners hear of it once.
    EXPECT_TRUE(booster.UpdateTick(1800));
    EXPECT_FALSE(booster.UpdateTick(1));
    EXPECT_EQ(expiries.size(), 1u);
}

TEST_F(ProductionTest, LinesAndIslandsOpenInOrder) {
    Load();
    const AssemblyIsland& second = *Site().GetAssemblyIslands()[1];
    EXPECT_EQ(Line(0).GetStatus(), LockStatus::UnlockPossible);
    EXPECT_EQ(Line(1).GetStatus(), LockStatus::Locked);
    EXPECT_EQ(Line(3).TotalDistance, 140 + 40);

    // Set before the second line is unlocked, because that unlock decides what the third becomes:
    // locked by rank at rank 1, and open to unlock once the rank rises to 2.
    Line(2).UnlockPrestige = 2;
    Sites().UnlockAssemblyLine(0);
    Sites().UnlockAssemblyLine(1);
    EXPECT_EQ(Line(2).GetStatus(), LockStatus::PrestigeLocked);
    Sites().IncreasePrestige(false);
    EXPECT_EQ(Line(2).GetStatus(), LockStatus::UnlockPossible);

    Sites().UnlockAssemblyLine(2);
    // Opening the last line of the first island starts the second island's own unlocking, which is
    // still going on after five seconds and done after six. Until then its first line stays
    // locked.
    Simulate(5, 1);
    EXPECT_TRUE(second.IsDuringUnlock());
    EXPECT_EQ(Line(3).GetStatus(), LockStatus::Locked);
    Simulate(1, 1);
    EXPECT_EQ(Line(3).GetStatus(), LockStatus::UnlockPossible);
}

TEST(AssemblyElementIdTest, TextAndEqualityUseOnlyWhatTheScopeDoes) {
    using Id = AssemblyElementId;
    EXPECT_EQ(Id::OfCompany("X").ToString(), "C:X_S:Company");
    EXPECT_EQ(Id::OfSite("X", 0).ToString(), "C:X_S:Factory_F:0");
    EXPECT_EQ(Id::OfCrane("X", 1).ToString(), "C:X_S:Assembly_F:1_L:Crane");
    EXPECT_EQ((ManagerId{Id::OfLine("X", 0, 3), ManagerBonusType::ProductionBoost}).ToString(),
              "C:X_S:Assembly_F:0_AT:Line_L:3_ProductionBoost");

    // Fields that a scope does not use must not tell two ids apart: the 5 means nothing to a
    // company, nor the line index 7 to a train. Ids used as keys would otherwise miss their
    // entries.
    EXPECT_EQ((Id{"X", ManagerScope::Company, 5}), Id::OfCompany("X"));
    EXPECT_EQ((Id{"X", ManagerScope::Assembly, 0, AssemblyType::Train, 7}), Id::OfTrain("X", 0));
    EXPECT_NE(Id::OfLine("X", 0, 1), Id::OfLine("X", 0, 2));
    EXPECT_FALSE(Id::OfSite("X", -1).IsValid());
}

}  // namespace
