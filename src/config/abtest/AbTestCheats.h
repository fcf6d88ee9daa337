#pragma once

#include "tools/cheats/CommonCheatsScript.h"

namespace AbTest {

// The testers' commands for the A/B tests: what the player is in, and putting him in other groups.
class AbTestCheats : public CheatsScriptBase {
    REFLECTED(AbTestCheats);

    // One line per test the player is in: "LuckyWheel : 2".
    static std::string Status();

private:
    void AddCommands(CommandGroup& commands) override;
};

}  // namespace AbTest
