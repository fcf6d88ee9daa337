#include "economy/company/PartialCompanyJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/time/TimeSystem.h"
#include "economy/company/CompanySaveDocument.h"
#include "engine/core/Json.h"
#include "framework/systems/Systems.h"

std::optional<PartialCompanyJson> PartialCompanyJson::Parse(std::string_view text) {
    if (text.empty()) return {};
    CompanySaveDocument document{.lastSaveTime = Systems::Get<TimeSystem>()->GetCurrentTime()};
    try {
        document.Read(text);
    } catch (const DataError&) {
        return {};
    }
    PartialCompanyJson company{document.lastSaveTime, document.saveStartTime, document.researchPoints,
                               document.softCurrency.value, document.prestigeIndex};
    for (const CompanySaveDocument::Site& site : document.sites)
        for (const CompanySaveDocument::Island& island : site.islands)
            for (const CompanySaveDocument::Line& line : island.lines) company.StageLevels += line.level;
    return company;
}

std::string PartialCompanyJson::GetLogString() const {
    return fmt::format("Last save time: {},\nPrestige idx: {},\nSave start time {}", LastSaveTime.ToString(),
                       PrestigeLevelIndex, SaveStartTime.ToString());
}

std::string PartialCompanyJson::Progress(std::string_view text) {
    // Written back below, which recurses: a text nested too deeply stays as it is, as one that does not read does.
    if (JsonNestsDeeper(text, MostJsonDepth)) return std::string(text);
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::string(text);
    // The stored names of CompanySaveDocument's fields that change as the clubs run.
    const auto erase = [](nlohmann::json& object, std::initializer_list<const char*> names) {
        if (!object.is_object()) return;
        for (const char* name : names) object.erase(name);
    };
    const auto each = [](nlohmann::json& list, auto&& action) {
        if (!list.is_array()) return;
        for (nlohmann::json& member : list) action(member);
    };
    erase(document, {"_lastSaveTime", "SoftCurrency"});
    if (const auto booster = document.find("booster"); booster != document.end()) erase(*booster, {"remaining"});
    if (const auto collectibles = document.find("PlayerCollectibles"); collectibles != document.end())
        erase(*collectibles, {"number_notification", "cards_notification"});
    if (const auto sites = document.find("sites"); sites != document.end())
        each(*sites, [&](nlohmann::json& site) {
            if (!site.is_object()) return;
            erase(site, {"delivered"});
            if (const auto train = site.find("train"); train != site.end()) erase(*train, {"lastCachedLoopDistance"});
            if (const auto crane = site.find("crane"); crane != site.end()) erase(*crane, {"cargo"});
            if (const auto islands = site.find("islands"); islands != site.end())
                each(*islands, [&](nlohmann::json& island) {
                    if (!island.is_object()) return;
                    if (const auto lines = island.find("lines"); lines != island.end())
                        each(*lines, [&](nlohmann::json& line) { erase(line, {"ongoing", "vault", "Utp", "Pr"}); });
                });
        });
    return document.dump();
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
        return element.upgradeStep == 0 && element.level <= firstLevel && unstaffed(element.managers);
    };
    const auto untouchedSite = [&](const CompanySaveDocument::Site& site) {
        return asBuilt(site.train, 1) && asBuilt(site.crane, 1) && unstaffed(site.managers) &&
               std::ranges::all_of(site.islands, [&](const CompanySaveDocument::Island& island) {
                   return std::ranges::all_of(island.lines, [&](const auto& line) { return asBuilt(line, 0); });
               });
    };
    return document.prestigeIndex == 0 && document.researchPoints == 0 && document.trophies == 0 &&
           document.collectibles.cards.empty() && unstaffed(document.managers) &&
           std::ranges::all_of(document.sites, untouchedSite);
}
