/*
 * Writes finished messages to the engine's log or to standard output, and builds severity filters
 * from separate switches.
 */
#include "sdk/core/log/LoggerOutput.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"

namespace Helvanta::FilteredLogger {

DESCRIBE(EngineConsoleOutput) {}
DESCRIBE(ConsoleOutput) {}
DESCRIBE(CategoryConfig) {
    type.Field("category", &CategoryConfig::category)
        .Field("logTypeFilter", &CategoryConfig::logTypeFilter)
        .Field("minimumPriority", &CategoryConfig::minimumPriority);
}

void EngineConsoleOutput::Log(std::string_view message, Severity severity, const Object* context) {
    const std::string line = context ? fmt::format("{} ({})", message, context->ToString()) : std::string(message);
    // Compares for equality, so a single severity is expected: a combination such as Info |
    // Warning, which is 3, writes nothing.
    if (severity == Severity::Info) EngineLog::Info(line);
    if (severity == Severity::Warning) EngineLog::Warning(line);
    if (severity == Severity::Error) EngineLog::Error(line);
}

void ConsoleOutput::Log(std::string_view message, Severity, const Object*) { fmt::print("{}\n", message); }

// Info and error without warning give 1 | 4, which is 5; three times false gives None.
Severity CategoryConfig::EvaluateSeverityFilter(bool info, bool warning, bool error) {
    return (info ? Severity::Info : Severity::None) | (warning ? Severity::Warning : Severity::None) |
           (error ? Severity::Error : Severity::None);
}

}  // namespace Helvanta::FilteredLogger
