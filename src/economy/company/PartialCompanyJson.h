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

    // Whether the stored company stands as a new game starts it: its first rank, no stage bought, no stage, bar, vault
    // or manager raised, no card, no research and no trophy. A game that was started and ended before the player did
    // anything leaves one. False for a text that cannot be read.
    static bool IsUntouched(std::string_view text);

    int PrestigeLevel() const { return PrestigeLevelIndex + 1; }
    TimeSpan PlayTime() const { return LastSaveTime - SaveStartTime; }
    std::string GetLogString() const;

    DateTime LastSaveTime;
    DateTime SaveStartTime;
    int ResearchPoints = 0;
    BigValue SoftCurrency;
    int PrestigeLevelIndex = 0;
    // The levels of all the stages of all the clubs, added up: what a player who levels stages sees grow.
    int StageLevels = 0;
    // Whether this device made the save.
    bool SavedHere = false;
    // The welcome back that was still to be collected when the save was made: the load of the save pays it at once,
    // on whichever device.
    BigValue CarriedCash;
};
