/*
 * Answers questions about a stored company by reading it into a CompanySaveDocument, with no
 * AssemblyCompany built. Parse condenses the document into a few figures, and IsUntouched compares
 * it with the state of a new game. Both catch DataError themselves and turn empty or unreadable
 * text into an ordinary result.
 */
#include "economy/company/PartialCompanyJson.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/CompanySaveDocument.h"
#include "framework/systems/Systems.h"

std::optional<PartialCompanyJson> PartialCompanyJson::Parse(std::string_view text) {
    if (text.empty()) return {};
    // Set before Read, so that a text without a last save time counts as saved now.
    CompanySaveDocument document{.lastSaveTime = Systems::Get<TimeSystem>()->GetCurrentTime()};
    try {
        document.Read(text);
    } catch (const DataError&) {
        return {};
    }
    // Filled by position: swapping the two times would compile, but turn PlayTime() negative.
    PartialCompanyJson company{document.lastSaveTime, document.saveStartTime, document.researchPoints,
                               document.softCurrency.value, document.prestigeIndex};
    for (const CompanySaveDocument::Site& site : document.sites)
        for (const CompanySaveDocument::Island& island : site.islands)
            for (const CompanySaveDocument::Line& line : island.lines) company.StageLevels += line.level;
    // Capture marks an uncollected welcome back with away; owed entries without that flag stay out
    // of the sum.
    for (const CompanySaveDocument::Owed& owed : document.owedTime)
        if (owed.away) company.CarriedCash += owed.cash.value;
    company.SavedHere = !document.savedOn.empty() && document.savedOn == AssemblyCompany::ThisDevicesMark();
    return company;
}

std::string PartialCompanyJson::GetLogString() const {
    return fmt::format("Last save time: {},\nPrestige idx: {},\nSave start time {}", LastSaveTime.ToString(),
                       PrestigeLevelIndex, SaveStartTime.ToString());
}

bool PartialCompanyJson::IsUntouched(std::string_view text) {
    if (text.empty()) return false;
    CompanySaveDocument document;
    try {
        document.Read(text);
    } catch (const DataError&) {
        return false;
    }
    const auto unstaffed = [](const CompanySaveDocument::Managers& managers) {
        return std::ranges::all_of(managers.levels, [](const auto& manager) { return manager.level == 0; });
    };
    // The bar and the vault of a new club stand at their first level, its stages at none.
    const auto asBuilt = [&](const CompanySaveDocument::Element& element, int firstLevel) {
        // A train at level 1 passes and at level 2 fails, while a line already fails at level 1.
        return element.upgradeStep == 0 && element.level <= firstLevel && unstaffed(element.managers);
    };
    const auto untouchedSite = [&](const CompanySaveDocument::Site& site) {
        return asBuilt(site.train, 1) && asBuilt(site.crane, 1) && unstaffed(site.managers) &&
               std::ranges::all_of(site.islands, [&](const CompanySaveDocument::Island& island) {
                   return std::ranges::all_of(island.lines, [&](const auto& line) { return asBuilt(line, 0); });
               });
    };
    // Cash is not looked at, so earnings alone do not make a company touched. A document without
    // sites passes, as all_of is true for an empty list.
    return document.prestigeIndex == 0 && document.researchPoints == 0 && document.trophies == 0 &&
           document.collectibles.cards.empty() && unstaffed(document.managers) &&
           std::ranges::all_of(document.sites, untouchedSite);
}
