#pragma once

#include "tools/cheats/CommonCheatsScript.h"

// Commands that script the mediation's stand-in: how often it fills, how long its ads take, how they end.
class AdCheats : public CheatsScriptBase {
    REFLECTED(AdCheats);

private:
    void AddCommands(CommandGroup& commands) override;
};
