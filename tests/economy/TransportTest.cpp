#include <sanitizer/allocator_interface.h>

#include <map>
#include <set>

#include "CompanyFixture.h"
#include "economy/transport/LurvanTrainStateMachine.h"

namespace {

class TransportTest : public CompanyFixture {
protected:
    static double MoneyOnItsWay() {
        BigValue sum = Site().GetAssemblyCrane().WarehouseCargo.Value();
        for (const AssemblyLine* line : Site().SortedAssemblyLines()) sum += line->AssemblyLineVault.Value();
        for (const AssemblyTrain* train : Site().GetAllTrains()) sum += train->CurrentCargo.Value();
        for (const auto& cargo : Site().GetAssemblyCrane().CurrentCargo) sum += cargo.Value();
        return sum.mainValue;
    }
};

struct Shift {
    const char* name;
    float step;
    void (*adjust)(TestCompany&) = [](TestCompany&) {};
    bool transportKeepsUp = true;
};

class HourTest : public TransportTest, public testing::WithParamInterface<Shift> {};

TEST_P(HourTest, MoneyIsConservedAndEveryVaultIsCollected) {
    GetParam().adjust(recipe);
    LoadStaffed();
    ASSERT_EQ(Site().GetAssemblyTrain().NumCars.Value(), 5);
    ASSERT_EQ(Site().GetAssemblyCrane().Cranes.Value(), 3);
    double sold = 0;
    DisposableGroup listeners;
    for (AssemblyLine* line : Site().SortedAssemblyLines())
        listeners += line->UnitSold.Subscribe([&](BigValue value, bool) { sold += value.mainValue; });
    const double startCash = Cash();

    Simulate(3000, GetParam().step);
    const double cashBeforeLastStretch = Cash();
    Simulate(600, GetParam().step);

    EXPECT_NEAR(sold, 6 * 10 * 3600, 1000);
    EXPECT_NEAR(Cash() - startCash + MoneyOnItsWay(), sold, 1e-6);
    EXPECT_GT(Cash(), cashBeforeLastStretch);
    if (!GetParam().transportKeepsUp) return;
    // Nothing lies anywhere for more than a few rounds.
    for (int line = 0; line < 6; ++line) EXPECT_LT(Vault(line), 10 * 240) << "line " << line;
    EXPECT_GT(Cash() - startCash, 0.9 * sold);
}

const Shift Shifts[] = {
    {"SixtyFrames", 1.0f / 60},
    {"TenFrames", 0.1f},
    {"OneFrame", 1},
    {"LongestFrames", 4.9f},
    {"SmallTrays", 0.1f, [](TestCompany& company) { company.trainCapacity = company.loadingRate = 500; }},
    {"Overrun", 0.3f,
     [](TestCompany& company) { company.trainCapacity = company.craneCapacity = company.loadingRate = 30; }, false},
    {"CranesStartIdle", 0.3f, [](TestCompany& company) { company.craneMachine = R"("_startState": "Davo")"; }},
    {"Ships", 0.3f, [](TestCompany& company) { company.craneMachine = R"("UseShipping": true)"; }},
    {"PlainTrain", 0.1f, [](TestCompany& company) { company.trainMachine = ""; }},
    {"PlainTrainLongestFrames", 4.9f, [](TestCompany& company) { company.trainMachine = ""; }},
};
INSTANTIATE_TEST_SUITE_P(Transport, HourTest, testing::ValuesIn(Shifts),
                         [](const auto& info) { return info.param.name; });

// What the stage window and the carriers' warnings go by: the share of the takings that the carriers keep up with.
TEST_F(TransportTest, CarriedShareIsWhatReachesTheVault) {
    recipe.trainCapacity = recipe.craneCapacity = recipe.loadingRate = 30;
    LoadStaffed();
    const double share = Site().CarriedShare();
    EXPECT_LT(share, 1);
    // Their trays are alike, but the guards bring less: they are the ones to upgrade.
    EXPECT_TRUE(Site().VaultHoldsBack());
    EXPECT_FALSE(Site().BarHoldsBack());
    // More takings do not make the carriers faster.
    EXPECT_NEAR(Site().CarriedShare(Site().GetTotalLinesIncomePerSecond()), share / 2, 1e-9);

    Simulate(300, 0.3f);
    const double before = Cash();
    Simulate(600, 0.3f);
    const double earned = (Cash() - before) / 600;
    // The carriers' figures leave out their waits at the bar, so they promise a little more than they bring.
    const double promised = Site().GetTotalLinesIncomePerSecond().mainValue * share;
    EXPECT_LE(earned, promised);
    EXPECT_GT(earned, 0.7 * promised);
    // What they have brought of late corrects that.
    EXPECT_NEAR(Site().GetTotalLinesIncomePerSecond().mainValue * Site().CarriedShare() / earned, 1, 0.05);
}

TEST_F(TransportTest, CarriersThatKeepUpTakeEverything) {
    LoadStaffed();
    EXPECT_EQ(Site().CarriedShare(), 1);
    EXPECT_FALSE(Site().BarHoldsBack());
    EXPECT_FALSE(Site().VaultHoldsBack());
}

// The waiter turns at the first island's end because its takings would fill them, but they lie on the return lane.
TEST_F(TransportTest, WaiterWhoTurnsEarlyServesTheOddStagesOnTheWayBack) {
    recipe.trainCapacity = 100;
    Load();
    for (int line = 0; line < 6; ++line) Sites().UnlockAssemblyLine(line);
    Line(1).AssemblyLineVault.SetValue(250);
    Line(4).AssemblyLineVault.SetValue(30);

    Simulate(120);

    EXPECT_EQ(Cash(), 100 + 280);
}

struct WaiterFigure : Object, IWaiterView {
    void SetIdle(bool value) override { idle = value; }
    void SetWalkSpeed(float) override {}
    void PlayLoading(Vector3, float) override { ++pickUps; }
    void Turn(Vector3 to, float by) override {
        position = to;
        degrees += by;
    }

    bool idle = false;
    int pickUps = 0;
    Vector3 position{};
    float degrees = 0;
};

TEST_F(TransportTest, WaiterStandsUntilAStageOpensAndCrossesTheAisleWhenFull) {
    recipe.trainCapacity = 100;
    Load();
    AssemblyTrain& train = Site().GetAssemblyTrain();
    WaiterFigure figure;
    dynamic_cast<LurvanTrainStateMachine&>(*train.GetStateMachine()).SetTrainView(&figure);
    Simulate(2);
    EXPECT_TRUE(figure.idle);
    EXPECT_FALSE(train.ManuallyActivateTrain());

    for (int line = 0; line < 3; ++line) Sites().UnlockAssemblyLine(line);
    Line(0).AssemblyLineVault.SetValue(130);
    for (int tick = 0; tick < 100 && train.CurrentStatus.Value() != TrainStatus::Turning; ++tick) Simulate(0.125);
    EXPECT_FALSE(figure.idle);
    Simulate(0.625);

    EXPECT_EQ(figure.pickUps, 1);
    EXPECT_EQ(Vault(0), 30);
    EXPECT_FLOAT_EQ(figure.degrees, -90);
    EXPECT_NEAR(figure.position.z, -5, 1);
    EXPECT_EQ(train.NextPos.Value(), -1);
}

// Out past the even stages and back past the odd ones, a waiter stops where the track has each stage, and where it
// has it after it was laid again for more stages: the way back grows with them.
TEST_F(TransportTest, WaiterStopsWhereTheTrackHasTheStageAsItGrows) {
    Load();
    AssemblyTrain& train = Site().GetAssemblyTrain();
    const auto& machine = dynamic_cast<LurvanTrainStateMachine&>(*train.GetStateMachine());
    // By stop and direction, the places where the waiter stood.
    std::map<std::pair<int, TrainDirection>, std::set<float>> places;
    const Subscription arriving = train.CurrentStatus.Subscribe([&](TrainStatus status) {
        if (status != TrainStatus::Loading) return;
        const TrainDirection direction = machine.Direction();
        const int stop = train.NextPos.Value();
        const float stage = train.GetTrainTrack()->GetStationDistance(stop + 1, stop + 1, 0, direction);
        EXPECT_EQ(train.TrainCurvePosition.Value(), stage + machine.cashPickupOffset[static_cast<int>(direction)])
            << "stop " << stop;
        places[{stop, direction}].insert(train.TrainCurvePosition.Value());
    });
    for (const int open : {3, 6}) {
        while (Site().GetNumUnlockedLines() < open) Sites().UnlockAssemblyLine(Site().GetNumUnlockedLines());
        Simulate(60);
    }
    // Stage 1's place on the way back moved with the track's end; on the way out it stayed.
    const auto placesOf = [&](int stop, TrainDirection direction) { return places[{stop, direction}].size(); };
    EXPECT_EQ(placesOf(1, TrainDirection::ToCrane), 2u);
    EXPECT_EQ(placesOf(1, TrainDirection::FromCrane), 1u);
    EXPECT_EQ(placesOf(5, TrainDirection::ToCrane), 1u);
}

TEST_F(TransportTest, WaitersQueueTenApartAndUnloadOneAtATime) {
    recipe.loadingRate = 5;
    recipe.trainCapacity = 100;
    LoadStaffed();
    Simulate(70);

    std::multiset<float> places;
    int unloading = 0;
    for (const AssemblyTrain* train : Site().GetAllTrains()) {
        unloading += train->CurrentStatus.Value() == TrainStatus::Unloading;
        if (train->TrainCurvePosition.Value() <= 0) places.insert(train->TrainCurvePosition.Value());
    }
    EXPECT_EQ(unloading, 1);
    ASSERT_GE(places.size(), 3u);
    float expected = 0;
    for (const float place : places | std::views::reverse) EXPECT_EQ(place, std::exchange(expected, expected - 10));
}

TEST_F(TransportTest, ResetFreesTheBarAndTheCranes) {
    recipe.loadingRate = 20;
    recipe.trainCapacity = recipe.craneCapacity = 100;
    LoadStaffed();
    // Each round is cut off at another point of the work.
    for (const double seconds : {31.0, 44.5, 58.25, 63.0}) {
        Simulate(seconds);
        EXPECT_GT(Cash(), 100) << seconds;

        Sites().ResetAssembly();
        EXPECT_EQ(MoneyOnItsWay(), 0);
        EXPECT_EQ(Site().GetNumUnlockedLines(), 0);
        EXPECT_EQ(Line(0).GetStatus(), LockStatus::UnlockPossible);
        EXPECT_EQ(Site().GetBonusAssemblyTrains().back()->Level().Value(), 1);
        TestCompany::Staff(Company());
    }
}

TEST_F(TransportTest, BoosterReachesEveryWaiter) {
    LoadStaffed();
    const AssemblyTrain& last = *Site().GetBonusAssemblyTrains().back();
    Company().RenewBooster();
    EXPECT_EQ(last.Capacity.Value(), 2e6);
    Company().UpdateTick(1800);
    EXPECT_EQ(last.Capacity.Value(), 1e6);
}

#if __has_feature(address_sanitizer)
thread_local int allocations = 0;

TEST_F(TransportTest, RunningSiteTicksWithoutAllocating) {
    LoadStaffed();
    Simulate(120);
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { ++allocations; },
                                              [](const volatile void*) {});
    const double cash = Cash();

    allocations = 0;
    Simulate(120);

    EXPECT_EQ(allocations, 0);
    EXPECT_GT(Cash(), cash);
}
#endif

}  // namespace
