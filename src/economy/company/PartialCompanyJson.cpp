#include "economy/company/PartialCompanyJson.h"

#include <fmt/format.h>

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
