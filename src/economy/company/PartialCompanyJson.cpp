#include "economy/company/PartialCompanyJson.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "backend/time/TimeSystem.h"
#include "economy/company/CompanySaveDocument.h"
#include "framework/systems/Systems.h"

std::optional<PartialCompanyJson> PartialCompanyJson::Parse(std::string_view text) {
    if (text.empty()) return {};
    CompanySaveDocument document{.lastSaveTime = Systems::Get<TimeSystem>()->GetCurrentTime()};
    try {
        document.Read(text);
    } catch (const DataError&) {
        return {};
    }
    return PartialCompanyJson{document.lastSaveTime, document.saveStartTime, document.researchPoints,
                              document.softCurrency.value, document.prestigeIndex};
}

std::string PartialCompanyJson::GetLogString() const {
    return fmt::format("Last save time: {},\nPrestige idx: {},\nSave start time {}", LastSaveTime.ToString(),
                       PrestigeLevelIndex, SaveStartTime.ToString());
}

std::string PartialCompanyJson::WithoutSaveTime(std::string_view text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) return std::string(text);
    // The stored name of CompanySaveDocument::lastSaveTime.
    document.erase("_lastSaveTime");
    return document.dump();
}
