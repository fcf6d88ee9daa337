/*
 * Checks the companies that ship with the game: their layouts, their managers' texts and the first
 * takings of the main company, on the types that the game itself registers. The layout and text
 * tests walk the templates from the settings, while the tap test loads the main company through
 * the site system and runs it until money arrives. Layouts are populated before they are walked,
 * and the stages of an island are then shown one by one, so that its variants are tried in turn.
 */
#include "app/Game.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "economy/managers/ManagerLocaleExtensions.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "support/SystemsFixture.h"

namespace {

class ShippedCompaniesTest : public SystemsFixture {
protected:
    ShippedCompaniesTest() : SystemsFixture(Game::RegisterTypes) {}

    static const auto& Companies() { return GameSettings::GetSetting<AssemblyCompanyConfigs>()->GetAllCompanies(); }
};

// An island with three stages is asked for its variants of 1, 2 and 3. Each stage is measured
// against the variant in which it is the last to show, and the comparison is strict: a stage that
// lies exactly at the island's total distance fails.
TEST_F(ShippedCompaniesTest, LayoutsHaveAVariantForEveryNumberOfStages) {
    // With no companies the loops below would pass without having checked anything.
    ASSERT_FALSE(Companies().empty());
    for (const auto& company : Companies()) {
        company->PopulateAllData(1);
        for (const auto& site : company->AssemblySites()) {
            EXPECT_TRUE(site->ValidateLinesPrestige());
            for (const auto& island : site->GetAssemblyIslands()) {
                int shown = 0;
                for (const auto& line : island->AssemblyLines()) {
                    island->SetNumVisibleLinesOnIsland(++shown);
                    EXPECT_EQ(island->CurrentVariant().SlotsInVariant, shown);
                    EXPECT_LT(line->IslandDistance, island->TotalIslandDistance()) << line->IdText();
                }
            }
        }
    }
}

TEST_F(ShippedCompaniesTest, FirstTapReachesTheVaultWithinAQuarterOfAMinute) {
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    const Task<> loading =
        sites->LoadAssemblyCompany(GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate());
    ASSERT_TRUE(RunUntil([&] { return !loading.IsPending(); }));
    // The current company and site are read only after this, since they belong to the load that
    // has just finished.
    loading.Result();
    const AssemblyCompany& company = *sites->CurrentAssemblyCompany();
    AssemblyLine& stage = *sites->CurrentAssemblySite()->GetAssemblyLine(0);
    const BigValue startingCash = company.SoftCurrency.Value();
    ASSERT_GE(startingCash, stage.GetUnlockCostSoft());

    sites->UnlockAssemblyLine(0);
    stage.ManuallyActivateLine();

    EXPECT_TRUE(RunUntil([&] { return company.SoftCurrency.Value() > startingCash; }, 15));
    // The exact sum asks for two things: a single unit has arrived, and opening the first stage
    // took nothing from the starting cash.
    EXPECT_EQ(company.SoftCurrency.Value(), startingCash + stage.AssemblyUnitValue.Value());
}

TEST_F(ShippedCompaniesTest, EveryManagerHasAPlaceAndTexts) {
    for (const auto& company : Companies()) {
        for (const ManagerConfigCollection& collection :
             company->Settings()->GetCompanyManagerConfig().GetManagerCollections()) {
            // A collection without a place ends the test here, so its texts are not looked at. A
            // bad text lets the loop go on, and all of them are listed in one run.
            ASSERT_TRUE(collection.ManagableID().AssemblyIdExists()) << collection.ManagableID().ToString();
            for (const auto& config : collection.ManagerConfigs) {
                const ManagerId& id = config->ID();
                // A missing text shows as its key.
                for (const std::string& text :
                     {id.GetLocalizedDesc(), ManagerLocaleExtensions::GetDetailedDescription(id),
                      ManagerLocaleExtensions::GetDetailedDescriptionShort(id)})
                    EXPECT_EQ(text.find('_'), std::string::npos) << text;
            }
        }
    }
}

}  // namespace
