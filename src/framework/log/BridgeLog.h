#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "framework/log/LogMessageType.h"

struct Color;

// The game's log: each line carries the time and a category. Errors are always written, the rest only
// when content/Config/CustomLogConfiguration.json selects their category.
class BridgeLog {
public:
    enum class Level { Error, Assert, Warning, Log, Exception };

    static void Log(std::string_view message, LogMessageType category = LogMessageType::GENERAL);
    static void LogWarning(std::string_view message, LogMessageType category = LogMessageType::GENERAL);
    static void LogError(std::string_view message, LogMessageType category = LogMessageType::GENERAL);
    static void Log(Level level, std::string_view message, LogMessageType category);
    // At level Exception the error is passed on as it is, without the prefix.
    static void Log(Level level, const std::exception& error, LogMessageType category);

    // Changes to the selection last for this run only.
    static bool IsMessageAllowed(LogMessageType category);
    static void EnableAllLogs();
    static void DisableAllLogs();
    static void SetLogType(LogMessageType categories);

    // "RRGGBB".
    static std::string ColorToHex(const Color& color);
};
