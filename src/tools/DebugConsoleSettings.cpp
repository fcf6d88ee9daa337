/*
 * Makes the developer console's options and settings known to reflection by field name; the
 * options are described as a record of their own, which the settings then hold as a single field.
 */
#include "tools/DebugConsoleSettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(DeveloperConsoleOptions) {
    type.Field("OpeningGesture", &DeveloperConsoleOptions::OpeningGesture)
        .Field("OpenOnException", &DeveloperConsoleOptions::OpenOnException)
        .Field("DefaultEmailAddress", &DeveloperConsoleOptions::DefaultEmailAddress);
}

DESCRIBE(DebugConsoleSettings) {
    type.Base<ASetting>()
        .Field("ConsoleSettings", &DebugConsoleSettings::ConsoleSettings)
        .Field("DebugConsolePrefab", &DebugConsoleSettings::DebugConsolePrefab)
        .Field("Password", &DebugConsoleSettings::Password);
}
