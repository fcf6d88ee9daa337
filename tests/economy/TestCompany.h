/*
 * Builds a small company from JSON text and hand-set calculators, so that tests can work out its
 * figures in their heads. A test changes the fields first, since LayoutJson and Install read them
 * when called; later changes do not reach a company that is already installed. Install makes the
 * template, lets Balance fill the shared settings site by site, and adds both to the game's
 * configs. Staff then works on the live company that was loaded from it, raising the carriers to
 * the level at which Balance has put their extra hands.
 */
#pragma once

#include <fmt/format.h>

#include "config/RemoteConfigParser.h"
#include "economy/boosters/BoosterSettings.h"
#include "economy/calculators/AssemblyCraneCalculator.h"
#include "economy/calculators/AssemblyLineCalculator.h"
#include "economy/calculators/AssemblyTrainCalculator.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/core/reflection/JsonMapping.h"
#include "framework/settings/GameSettings.h"

// A company of round numbers that does not depend on the shipped balance. Every line sells one unit a second for 10
// at any level. From `StaffedLevel` on, a site has five waiters and three cranes.
struct TestCompany {
    // Balance ties the extra waiters and cranes to this level and Staff raises the carriers to it,
    // so both must go on using the same constant.
    static constexpr int StaffedLevel = 5;

    std::string name = "Test";
    int sites = 1;
    // Site i opens at rank 1 + i * this.
    int ranksBetweenSites = 1;
    // One entry for each island, so the default makes six lines a site. The layout and the site's
    // JSON both read this list; a layout written before a change no longer fits the company.
    std::vector<int> linesPerIsland{3, 3};
    // Members of a JSON object without the braces around them. It may be empty, which leaves the
    // train's machine at its defaults.
    std::string trainMachine = R"("$type": "LurvanTrainStateMachine", "waitForAssemblyLine": true)";
    // Also bare members, but they follow "MaxCranes" and a comma, so at least one is needed for
    // the JSON to stay valid.
    std::string craneMachine = R"("_startState": "Moving")";
    // The three defaults are far above what six lines earn, so transport holds nothing back unless
    // a test lowers them. The loading rate is shared by the train and the crane.
    double trainCapacity = 1e6;
    double craneCapacity = 1e6;
    double loadingRate = 1e6;

    // The content of a layout that fits: stops 40 apart along x.
    std::string LayoutJson() const {
        // For three lines the stops are at 40, 80 and 120 and the island ends at 3 * 40 + 20 =
        // 140, which leaves the last stop inside it. The only variant is the one that shows every
        // line.
        const auto island = [](int lines) {
            const auto slot = [](int i) { return fmt::format(R"({{"trainStop": "{} 0 0"}})", 40 + 40 * i); };
            return fmt::format(R"({{"slots": [{0}], "variants": [{{"SlotsInVariant": {1}, "TotalIslandDistance": {2},
                                   "LoopEndPosition": "{2} 0 0", "TrackRoutePoints": [{{"position": "{2} 0 0"}}]}}]}})",
                               Repeat(lines, slot), lines, 40 * lines + 20);
        };
        return fmt::format(R"({{"islands": [{}]}})",
                           Repeat(linesPerIsland.size(), [&](int i) { return island(linesPerIsland[i]); }));
    }

    // Adds the company to the game's, and returns its template.
    AssemblyCompany& Install(const std::string& layoutPath) const {
        // The order matters: the sites must have been read from the JSON before Balance can ask
        // them for their indices and lines.
        const auto company = std::make_shared<AssemblyCompany>();
        FromJsonText(
            fmt::format(R"({{"name": "{}", "mainAxis": "X", "_defaultSoftCurrency": [{{"val": 100}}, {{"val": 500}}],
                                     "AssemblySites": [{}]}})",
                        name, Repeat(sites, [&](int site) { return SiteJson(site, layoutPath); })),
            *company);
        const auto settings = std::make_shared<AssemblyCompanySettings>();
        FromJsonText(
            fmt::format(R"({{"name": "{}Settings", "UiWindowContainer": "companies/MainComp/Windows"}})", name),
            *settings);
        for (const auto& site : company->AssemblySites()) Balance(*site, *settings);
        settings->GetManagerCalculator().common = {{.level = 1, .requiredCards = 1}, {.level = 2, .requiredCards = 5}};

        // The main balance sets the booster tiers of the whole game, once: let it go first.
        RemoteConfigParser::LoadBundled(*GameSettings::GetSetting<AssemblyCompanyConfigs>()->MainCompanyTemplate());
        BoosterSettings& boosters = *GameSettings::GetSetting<BoosterSettings>();
        boosters.forceRemoteGlobalConfigData = true;
        // The first number of a tier is its length in minutes and the last its factor, so a fresh
        // booster doubles for 30 minutes. These settings belong to the whole game, not just to
        // this company.
        boosters.lineConfigData = boosters.globalConfigData = {{{30, true, 2}, {60, true, 2}, {120, true, 3}}};
        GameSettings::GetSetting<AssemblyCompanyConfigs>()->TryAddNewCompany(company, settings);
        // The local pointer ends here, so the reference relies on the share that was handed to the
        // configs.
        return *company;
    }

    // Opens every line of the live company, hires every manager and brings in all waiters and cranes.
    static void Staff(AssemblyCompany& company) {
        for (const auto& site : company.AssemblySites()) {
            // Sites whose rank has not been reached stay untouched; call this again after a
            // rank-up to staff them.
            if (!site->IsStarted()) continue;
            while (site->GetCurrentUnlockableLine()) site->UnlockNextAssemblyLine(company.PrestigeLevel());
            site->GetAssemblyTrain().SetLevel(StaffedLevel, 1);
            site->GetAssemblyCrane().SetLevel(StaffedLevel, 1);
        }
        company.SetManagerLevel_one();
    }

private:
    template <class Item>
    static std::string Repeat(std::size_t count, Item item) {
        std::string list;
        // The comma goes before each item but the first. A count of 0 gives an empty string, which
        // still makes a valid empty list between the brackets.
        for (std::size_t i = 0; i < count; ++i) list += (i > 0 ? "," : "") + item(static_cast<int>(i));
        return list;
    }

    std::string SiteJson(int site, const std::string& layoutPath) const {
        // Counts on across the islands, because the index that Repeat passes starts again at 0 on
        // each. With {3, 3} the second island of site 0 begins at Category0Id3.
        int id = 0;
        const auto line = [&](int) {
            return fmt::format(R"({{"ProductionTypeUniqueId": "Category{}Id{}", "UnlockPrestige": {}}})", site, id++,
                               1 + site * ranksBetweenSites);
        };
        const auto island = [&](int i) {
            return fmt::format(R"({{"AssemblyLines": [{}]}})", Repeat(linesPerIsland[i], line));
        };
        // The four bonus trains and the first one make the five waiters, and "MaxCranes" allows
        // three cranes. Both must match the schedule and the worker count in Balance.
        return fmt::format(R"({{"layout": "{}", "bonusTrains": 4, "AssemblyTrain": {{"_trainStateMachine": {{{}}}}},
                               "AssemblyCrane": {{"_craneStateMachine": {{"MaxCranes": 3, {}}}}}, "AssemblyIslands": [{}]}})",
                           layoutPath, trainMachine, craneMachine, Repeat(linesPerIsland.size(), island));
    }

    // Runs once for each site on the same settings. Coefficients and manager collections are
    // therefore appended, while the schedule, the workers and the milestones are set whole and
    // come out the same each time.
    void Balance(const AssemblySite& site, AssemblyCompanySettings& settings) const {
        const int index = site.ManageableID().factoryIndex;
        AssemblyLineCalculator& lines = settings.GetAssemblyLineCalculator();
        lines.maxUpgradeLevel = 20;
        for (const AssemblyLine* line : site.SortedAssemblyLines())
            lines.assemblyLineCoefficients.assemblyCoefficients.push_back(
                {index, line->ManageableID().lineIndex, {50, 1}, {10, 1}, 1});

        AssemblyTrainCalculator& train = settings.GetAssemblyTrainCalculator();
        train.coefficients.assemblyCoefficients.push_back(
            {index, {50, 1}, {trainCapacity, 1}, {loadingRate, 1}, {50, 0}});
        train.upgradeSchedule.schedule = {{.level = StaffedLevel, .totalNumCarriagesUpgrades = 4}};

        AssemblyCraneCalculator& crane = settings.GetAssemblyCraneCalculator();
        crane.coefficients.assemblyCoefficients.push_back(
            {index, {50, 1}, {craneCapacity, 1}, {loadingRate, 1}, {0.5, 0}});
        crane.workers = {3};
        MilestoneCalculator::MilestoneMultiplierLevelEntry milestone{.level = StaffedLevel};
        // The entries cover all sites, not just this one, because each call sets the target anew
        // and the last call has to leave a table that serves every site.
        for (int i = 0; i < sites; ++i) milestone.entries.push_back({i, 0, 1});
        crane.milestoneCalculator.SetTarget({milestone});

        // The elements include the train and the crane as well as the lines, so the carriers get
        // managers too.
        for (const AssemblyElement* element : site.GetElements())
            settings.GetCompanyManagerConfig().GetManagerCollections().push_back(
                SerializedManagerConfigCollection(element->ManageableID()));
    }
};
