/*
 * Checks how the site system settles time that did not pass frame by frame, and what it keeps or
 * drops on a rank-up, a reload or a change of company. Tests that need income start from
 * LoadRunning, whose six staffed lines earn 60 a second. The length of a gap picks its treatment:
 * 4.9 seconds still tick, 5.1 pay a quarter at once, and two minutes go into a contract that waits
 * until a save pays it. Changes to the recipe have to come before the load that is to use them.
 */
#include "CompanyFixture.h"
#include "economy/systems/OfflineGainSystem.h"
#include "engine/core/Time.h"
#include "engine/render/Portraits.h"
#include "engine/scene/Scene.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

namespace {

constexpr double Day = 24 * 3600;
// Of the six staffed lines.
constexpr double IncomePerSecond = 60;

class SiteSystemTest : public CompanyFixture {
protected:
    // One frame that comes that long after the one before.
    static void Gap(double seconds) {
        // The clock moves first, so that the single update below meets the whole gap as one frame.
        Time::Skip(seconds);
        Sites().UpdateSystem();
    }
    static double Waiting() {
        const auto contract = Systems::Get<OfflineGainSystem>()->PendingContract();
        return contract ? contract->Value().mainValue : 0;
    }
    // The stages are built, and the cycle's progress is still 0.
    void LoadRunning() {
        LoadStaffed();
        Simulate(0.5);
    }
};

TEST_F(SiteSystemTest, ShortGapTicks) {
    LoadRunning();
    Gap(4.9);
    // In 4.9 seconds a line sells four units of 10, and the fifth stands at 0.9. The cash is still
    // the starting 100, as nothing has reached it yet.
    EXPECT_EQ(Vault(5), 40);
    EXPECT_NEAR(Line(5).Progress(), 0.9, 0.01);
    EXPECT_EQ(Cash(), 100);
}

TEST_F(SiteSystemTest, LongerGapPaysAQuarterSilently) {
    LoadRunning();
    Gap(5.1);
    // Whole seconds count: 5.1 becomes 5, which pays 5 * 60 / 4 = 75. The gap is paid instead of
    // ticked, so the vault below stays empty.
    EXPECT_EQ(Cash(), 100 + 5 * IncomePerSecond / 4);
    EXPECT_EQ(Vault(5), 0);
    EXPECT_EQ(Waiting(), 0);
}

TEST_F(SiteSystemTest, LongAbsencesAddUpInOneContractThatASavePaysOnce) {
    // Without a canvas for its window, the contract would pay at once.
    Scene::Load("Main");
    LoadRunning();
    Gap(121.01);
    EXPECT_EQ(Waiting(), 121 * IncomePerSecond / 4);
    Gap(10 * Day);
    // Ten days are held to seven, and the earlier 121 seconds are added on top: (121 + 604,800) *
    // 60 / 4 = 9,073,815.
    const double owed = (121 + 7 * Day) * IncomePerSecond / 4;
    EXPECT_EQ(Waiting(), owed);
    EXPECT_EQ(Cash(), 100);

    // Paused time earns nothing, so any change in the cash below comes from the contract.
    Sites().SetPause(true);
    Finish(Sites().Save());
    // The second save must find nothing left to pay, or the sum would hold the debt twice.
    Finish(Sites().Save());
    EXPECT_EQ(Cash(), 100 + owed);
}

TEST_F(SiteSystemTest, ClockSetBackAndPausedTimePayNothing) {
    LoadRunning();
    Time::ShiftWallClock(-Day);
    Gap(0);
    Sites().GrantUserOfflineGain(false);
    Sites().SetPause(true);
    Gap(600);
    Sites().SetPause(false);
    // One more update after the pause shows that the 600 paused seconds are not made up for later.
    Gap(0);

    // Cash, contract and vaults are added up, so a gain would show wherever it had been put.
    EXPECT_EQ(Cash() + Waiting() + Vault(), 100);
    EXPECT_NEAR(Line().Progress(), 0, 0.01);
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "a first-rank player's clock is nobody's concern";

    // From the second rank on, a clock set back is reported as an error.
    Company().SetPrestigeLevelIndex(1);
    Sites().GrantUserOfflineGain(false);
    // Exactly one error is expected here, from the one call made at the second rank.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Got negative offline time when calculating offline earnings")));
    EXPECT_EQ(Cash() + Waiting() + Vault(), 100);
}

TEST_F(SiteSystemTest, OfflineGainIsHeldToWhatTransportManages) {
    recipe.craneCapacity = recipe.loadingRate = 40;
    recipe.trainCapacity = 100;
    LoadRunning();
    const double carried = Site().GetAssemblyTrain().TotalTransport.Value().mainValue * 1000;
    // The test means something only if the waiters carry less than the lines earn; otherwise they
    // would not be what limits the gain.
    ASSERT_LT(carried, IncomePerSecond * 1000);

    Sites().GrantUserOfflineGain(false, TimeSpan::FromSeconds(1000));

    // The cranes ship 10 a second; the first vaults are emptied first.
    EXPECT_NEAR(Cash(), 100 + 10'000 / 4, 0.01);
    // Only the payout is cut to a quarter, 10,000 / 4 = 2,500. The piles move by full amounts: the
    // waiters bring all they can carry, the cranes take 10,000 of it, and the last line keeps its
    // whole 1000 * 10.
    EXPECT_NEAR(Site().GetAssemblyCrane().WarehouseCargo.Value().mainValue, carried - 10'000, 0.01);
    EXPECT_EQ(Vault(0), 0);
    EXPECT_EQ(Vault(5), 10'000);
}

TEST_F(SiteSystemTest, BoosterCountsForItsShareOfAnAbsenceButLastsThroughATimeWarp) {
    LoadRunning();
    Company().RenewBooster();
    // A time warp pays the full rate, not a quarter, and the booster doubles all of it: 2 * 7200 *
    // 60 = 864,000.
    EXPECT_EQ(Sites().TimeWarp(7200, false, false).cash, 2 * 7200 * IncomePerSecond);
    EXPECT_TRUE(Company().GetBooster().IsActive());

    const double before = Cash();
    Sites().GrantUserOfflineGain(false, TimeSpan::FromHours(2));
    // Give or take what the warp's visible jump left lying about.
    EXPECT_NEAR(Cash() - before, 1.25 * 7200 * IncomePerSecond / 4, 60 * 2 * IncomePerSecond / 4);
    EXPECT_EQ(Line().GlobalBoosterMultiplier(), 1);
}

TEST_F(SiteSystemTest, RankUpResetsTheClubAndOpensTheNext) {
    recipe.sites = 2;
    LoadRunning();
    Company().GainResearchPoints(7, GainType::Earned);
    Company().RenewBooster();
    RunSeconds(1);
    EXPECT_FALSE(Site(1).IsStarted());
    EXPECT_FALSE(Sites().TrySwitchSite(+1));
    // The log is opened just before the rank-up, so its first entry is the one that the rank-up
    // sends.
    const EventLog<PrestigeIncreasedGameEvent> rankUps;

    Sites().IncreasePrestige(true);

    EXPECT_EQ(rankUps.at(0).PrestigeLevel, 2);
    EXPECT_EQ(AssemblyCompany::GetCurrentRank(), 2);
    // The cash starts again from the template's second default, 500, while the research points are
    // kept.
    EXPECT_EQ(Cash(), 500);
    EXPECT_EQ(Company().ResearchPoints.Value(), 7);
    EXPECT_FALSE(Sites().HaveIdleGain());
    // Site 1 opens at rank 1 + 1 * 1 = 2. With two sites in the recipe, the second switch further
    // down has nowhere left to go.
    EXPECT_TRUE(Site(1).IsStarted());
    EXPECT_EQ(Site(1).GetAssemblyLine(0)->GetStatus(), LockStatus::UnlockPossible);
    EXPECT_EQ(Site(1).GetAssemblyLine(0)->GlobalBoosterMultiplier(), 2);
    EXPECT_TRUE(Sites().TrySwitchSite(+1));
    EXPECT_TRUE(Site(1).IsActive());
    EXPECT_FALSE(Sites().TrySwitchSite(+1));
}

TEST_F(SiteSystemTest, OnlyAnotherCompanyIsAnnouncedAndTheOldOneLeavesNothingBehind) {
    const EventLog<AssemblyCompanyChangedGameEvent> changes;
    LoadRunning();
    const Ref<AssemblyLine> oldLine = &Line();
    Finish(Sites().Save());
    Finish(Sites().LoadAssemblyCompany(GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetCompanyTemplate("Test")));
    EXPECT_EQ(changes.size(), 1u);
    // The reference turns empty once its line is gone, which shows that a reload of the same
    // company builds new lines, although it is not announced as a change.
    EXPECT_FALSE(oldLine);
    EXPECT_NE(Company().SaveStartTime(), DateTime::MinValue());

    recipe.name = "Event";
    AssemblyCompany& event = recipe.Install("test/Test");
    // Install writes X as the main axis, so the Z that is read back after the load can only come
    // from this addition to the template.
    FromJsonText(R"({"mainAxis": "Z"})", event);
    event.Settings()->TimedEventSettings = Asset<EventCompanySettings>("test/Event");
    Finish(Sites().LoadAssemblyCompany(&event));
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(Company().MainAxis(), MoveAxis::Z);
    EXPECT_EQ(Company().SaveStartTime(), DateTime::MinValue());
    EXPECT_EQ(Site().GetNumUnlockedLines(), 0);
}

// A club's portraits are painted while it loads, for the clubs that the next rank shows, so that no window waits for
// them as it first opens. An event shows all of its clubs at once.
TEST_F(SiteSystemTest, LoadingPaintsThePortraitsOfTheClubsThatTheNextRankShows) {
    recipe.sites = 3;
    const auto load = [&](AssemblyCompany& companyTemplate) {
        // The position in this list is the site's index: the third portrait belongs to the site
        // that opens at rank 3.
        const std::array managers{"company_production", "company_discount", "company_wood_cards"};
        for (auto& collection : companyTemplate.Settings()->GetCompanyManagerConfig().GetManagerCollections())
            for (const auto& config : collection.ManagerConfigs)
                config->IconAsset =
                    std::string("model:models/cast/") + managers.at(collection.ManagableID().factoryIndex);
        Finish(Sites().LoadAssemblyCompany(&companyTemplate));
        std::vector<std::string> painted;
        for (const Portraits::Sitting& sitting : Portraits::TakeWaiting()) painted.push_back(sitting.mesh.Path());
        return painted;
    };
    Systems::Get<NoWorld>();
    WriteContent("test/Test.json", recipe.LayoutJson());

    const std::vector<std::string> main = load(recipe.Install("test/Test"));
    // A new player is at rank 1, so the next rank shows sites 0 and 1 but not site 2. Other
    // portraits may be painted too; only the named ones are required or ruled out.
    EXPECT_THAT(main, IsSupersetOf({"models/cast/f0_line0", "models/cast/f1_line5", "models/cast/company_production",
                                    "models/cast/company_discount"}));
    EXPECT_THAT(main, Not(Contains("models/cast/f2_line0")));
    EXPECT_THAT(main, Not(Contains("models/cast/company_wood_cards")));

    recipe.name = "Event";
    AssemblyCompany& event = recipe.Install("test/Test");
    event.Settings()->TimedEventSettings = Asset<EventCompanySettings>("test/Event");
    EXPECT_THAT(load(event), IsSupersetOf({"models/cast/f2_line0", "models/cast/company_wood_cards"}));
}

}  // namespace
