#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "playtest/Playtest.h"
#include "playtest/bot/Investments.h"
#include "rewards/CurrentCompany.h"

namespace {

struct Club {
    int stageLevel;
    // The bar's and the vault's; low, they carry less than the stage earns.
    int carrierLevel;
    // How far off the goal is, in seconds of income.
    double secondsShort;
    // Whether anything is worth buying meanwhile, and whether a level of the stage is among it.
    bool offers;
    bool stageOffered;
};

void PrintTo(const Club& club, std::ostream* out) {
    *out << "stage " << club.stageLevel << ", carriers " << club.carrierLevel << ", " << club.secondsShort
         << " s short";
}

class WhileSavingTest : public testing::TestWithParam<Club> {};

// Saving up for forty levels of the first stage, the bot buys meanwhile only what it can pay for, and only what makes
// the forty levels come sooner for all the cash it takes.
TEST_P(WhileSavingTest, BuysOnlyWhatBringsTheGoalSooner) {
    const Club& club = GetParam();
    Playtest game({.now = 1799064000, .tutorial = false});
    game.Run("until ready");
    AssemblyCompany& company = CurrentCompany::Get();
    AssemblySite& site = *company.AssemblySites().front();
    AssemblyLine& stage = *site.GetAssemblyLine(0);
    const float multiplier = site.TotalSiteMultiplier();
    stage.SetLevel(club.stageLevel, multiplier);
    site.GetAssemblyTrain().SetLevel(club.carrierLevel, multiplier);
    site.GetAssemblyCrane().SetLevel(club.carrierLevel, multiplier);
    const Purchase goal{&stage, club.stageLevel + 40};
    company.SpendSoftCurrency(company.SoftCurrency.Value());
    company.GainSoftCurrency(BigValue(goal.Price() - Investments::Income(company) * club.secondsShort));

    const auto secondsToGoal = [&] {
        return (goal.Price() - company.SoftCurrency.Value().mainValue) / Investments::Income(company);
    };
    const double before = secondsToGoal();
    ASSERT_GT(before, 0);
    const std::vector<Purchase> meanwhile = Investments::WhileSaving(company, goal);
    ASSERT_EQ(!meanwhile.empty(), club.offers);
    for (const Purchase& purchase : meanwhile)
        EXPECT_LE(purchase.Price(), company.SoftCurrency.Value().mainValue) << "level " << purchase.level;
    EXPECT_EQ(std::ranges::any_of(meanwhile, [&](const Purchase& p) { return p.element == &stage; }),
              club.stageOffered);
    if (meanwhile.empty()) return;

    const Purchase& first = meanwhile.front();
    company.SpendSoftCurrency(BigValue(first.Price()));
    first.element->SetLevel(first.level, multiplier);
    EXPECT_LT(secondsToGoal(), before) << "after buying level " << first.level;
}

INSTANTIATE_TEST_SUITE_P(Bot, WhileSavingTest,
                         testing::Values(Club{5, 30, 600, true, true},
                                         // Carried to the brim: more shows would only pile up unsold.
                                         Club{150, 1, 600, true, false},
                                         // Nothing pays for itself within a second.
                                         Club{5, 30, 1, false, false}));

}  // namespace
