#pragma once

#include "tools/cheats/CommonCheatsScript.h"

// The testers' view into the first-day prediction: its status, and how long it keeps predicting.
class AnalyticsCheats : public CheatsScriptBase {
    REFLECTED(AnalyticsCheats);

private:
    void AddCommands(CommandGroup& commands) override;
};
