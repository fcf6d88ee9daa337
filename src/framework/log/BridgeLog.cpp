/*
 * Filters log messages by category, prefixes them and passes them to EngineLog. The text overloads
 * end in the one that takes a Level, which asks IsMessageAllowed and then picks the engine call.
 * The selection lives in the LoadedConfiguration that Engine::Get hands out, filled from the JSON
 * file when it is constructed; the setters overwrite it in memory.
 */
#include "framework/log/BridgeLog.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Content.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/JsonMapping.h"

namespace {

// The highest int has bits 0 to 30 set, so a category added later is selected too.
constexpr auto AllCategories = static_cast<LogMessageType>(std::numeric_limits<int>::max());
constexpr const char* ConfigurationPath = "Config/CustomLogConfiguration.json";

struct LogConfiguration {
    REFLECTED_RECORD(LogConfiguration);

    LogMessageType SelectedLogMessages = AllCategories;
};

DESCRIBE(LogConfiguration) { type.Field("SelectedLogMessages", &LogConfiguration::SelectedLogMessages); }

struct LoadedConfiguration : LogConfiguration {
    LoadedConfiguration() {
        if (Content::Exists(ConfigurationPath)) {
            Guarded("Log configuration", [this] { FromJsonContent<LogConfiguration>(ConfigurationPath, *this); });
        } else {
            // Written straight to EngineLog: BridgeLog would ask for the selection while this
            // object, which holds it, is still being constructed. Without a file the default stays
            // and every category is logged.
            EngineLog::Warning(fmt::format(
                "No custom log configuration found at {}.\nCreate one to customise the logs.", ConfigurationPath));
        }
    }
};

LogMessageType& SelectedCategories() { return Engine::Get<LoadedConfiguration>().SelectedLogMessages; }

// Any number gives a light colour of its own.
Color ColorOf(LogMessageType category) {
    // Multiplied as unsigned so that a large value wraps instead of overflowing an int: NETWORK
    // gives 2 * 50 = 100, AllCategories gives -50.
    const auto angle = static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(category) * 50));
    return {0.75f + 0.25f * std::sin(angle), 0.75f + 0.25f * std::cos(angle), 0.75f + 0.25f * std::tan(angle)};
}

std::string Prefixed(std::string_view message, LogMessageType category) {
    return fmt::format("{} <color=#{}>[{}]</color> {}", DateTime::Now().ToString("HH:mm:ss"),
                       BridgeLog::ColorToHex(ColorOf(category)), Enum::Name(category), message);
}

}  // namespace

void BridgeLog::Log(std::string_view message, LogMessageType category) { Log(Level::Log, message, category); }
void BridgeLog::LogWarning(std::string_view message, LogMessageType category) {
    Log(Level::Warning, message, category);
}
void BridgeLog::LogError(std::string_view message, LogMessageType category) { Log(Level::Error, message, category); }

void BridgeLog::Log(Level level, std::string_view message, LogMessageType category) {
    // Only Level::Error skips the filter; a text at level Exception still needs its category
    // selected.
    if (level != Level::Error && !IsMessageAllowed(category)) return;
    switch (level) {
        case Level::Error:
        case Level::Exception: return EngineLog::Error(Prefixed(message, category));
        case Level::Warning: return EngineLog::Warning(Prefixed(message, category));
        case Level::Log: return EngineLog::Info(Prefixed(message, category));
        case Level::Assert: return;
    }
    EngineLog::Error("Unknown log type!");
}

void BridgeLog::Log(Level level, const std::exception& error, LogMessageType category) {
    if (level != Level::Exception) return Log(level, error.what(), category);
    if (IsMessageAllowed(category)) EngineLog::Error(error.what());
}

// One shared bit is enough: GENERAL | UI is 65 and passes if only UI, 64, is selected. A category
// of zero never passes.
bool BridgeLog::IsMessageAllowed(LogMessageType category) { return Enum::Number(category & SelectedCategories()) != 0; }
void BridgeLog::EnableAllLogs() { SetLogType(AllCategories); }
void BridgeLog::DisableAllLogs() { SetLogType({}); }
void BridgeLog::SetLogType(LogMessageType categories) { SelectedCategories() = categories; }

std::string BridgeLog::ColorToHex(const Color& color) {
    // Clamped first, as the tangent in ColorOf can leave the range 0 to 1. 0.75 becomes 191.25,
    // rounded to 191, which prints as BF.
    const auto byte = [](float channel) { return Math::RoundToInt(Math::Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}
