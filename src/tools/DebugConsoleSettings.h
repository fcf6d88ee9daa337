#pragma once

#include <string>

#include "engine/core/reflection/Enum.h"
#include "engine/scene/Template.h"
#include "framework/settings/ASetting.h"

enum class ConsoleGesture { None, SwipeDownWithTwoFingers, HoldThreeFingers };
DESCRIBE_ENUM(ConsoleGesture, None, SwipeDownWithTwoFingers, HoldThreeFingers);

// The options of the developer console. The cheats change them while the game runs.
struct DeveloperConsoleOptions {
    REFLECTED_RECORD(DeveloperConsoleOptions);

    ConsoleGesture OpeningGesture = ConsoleGesture::None;
    bool OpenOnException = false;
    // Who gets the log when the console mails it.
    std::string DefaultEmailAddress;
};

// The developer console's options, and the template that it is made from.
class DebugConsoleSettings : public ASetting {
    REFLECTED(DebugConsoleSettings);

    DeveloperConsoleOptions ConsoleSettings;
    Template<> DebugConsolePrefab;
    // Unlocks the cheats.
    std::string Password;
};
