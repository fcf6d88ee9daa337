#pragma once

#include "tools/cheats/CommonCheatsScript.h"

namespace ZizoVuru::Scripts::Notifications {

// The testers' commands for local notifications: a test one in some seconds, and the list of those pending.
class NotificationCheats : public CheatsScriptBase {
    REFLECTED(NotificationCheats);

    // The state of the switch, then one line per pending notification, soonest first.
    static std::string ListText();

private:
    void AddCommands(CommandGroup& commands) override;
};

}  // namespace ZizoVuru::Scripts::Notifications
