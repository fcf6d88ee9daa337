#pragma once

#include "tools/cheats/CommonCheatsScript.h"

// The camera's set-up commands: a panel to move the gameplay camera by steps, and its values logged or reset.
class MarrokCheatsScript : public CheatsScriptBase {
    REFLECTED(MarrokCheatsScript);

private:
    void AddCommands(CommandGroup& commands) override;
};
