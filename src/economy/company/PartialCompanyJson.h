#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "framework/values/BigValue.h"

// A look into a stored company without building one: enough to compare two saves.
struct PartialCompanyJson {
    // Nothing for a text that cannot be read.
    static std::optional<PartialCompanyJson> Parse(std::string_view text);

    // The stored company but for the time of its save, which every save writes anew: two texts that differ only there
    // hold the same progress. A text that cannot be read comes back as it is.
    static std::string WithoutSaveTime(std::string_view text);

    int PrestigeLevel() const { return PrestigeLevelIndex + 1; }
    TimeSpan PlayTime() const { return LastSaveTime - SaveStartTime; }
    std::string GetLogString() const;

    DateTime LastSaveTime;
    DateTime SaveStartTime;
    int ResearchPoints = 0;
    BigValue SoftCurrency;
    int PrestigeLevelIndex = 0;
};
