#pragma once

#include "tools/cheats/CommonCheatsScript.h"

// The testers' view into the first-day prediction: its status, and how long it keeps predicting.
class AnalyticsCheats : public CheatsScriptBase {
    REFLECTED(AnalyticsCheats);

    // A version number as the game writes it, in groups of three digits: 1002003 is "1.2.3", 0 is "".
    static std::string VersionText(std::int64_t version);

private:
    void AddCommands(CommandGroup& commands) override;
};
