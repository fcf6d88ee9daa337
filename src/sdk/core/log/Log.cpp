/*
 * Brings a message to the main thread and hands it to the logger, or straight to the engine's
 * console where there is no logger.
 */
#include "sdk/core/log/Log.h"

#include "engine/core/Engine.h"
#include "sdk/core/log/Logger.h"

namespace Helvanta {

using FilteredLogger::Logger;

void Log::Write(Severity severity, LogOptions options, const Message& message) {
    if (Engine::Exists() && !Engine::IsMainThread()) {
        // The text is built here, before posting, as a Message is valid for one call. The context
        // is left behind, so the posted message arrives with a null one.
        Engine::Post([severity, priority = options.priority, text = message.Text(), caller = message.Caller()] {
            Write(severity, {priority}, {text, caller});
        });
    } else if (const Logger* logger = Logger::IfAvailable()) {
        logger->Write(severity, options, message);
    } else {
        FilteredLogger::EngineConsoleOutput().Log(message.Text(), severity, options.context);
    }
}

bool Log::CanDisplayLog(Severity severity, unsigned priority, std::source_location caller) {
    const Logger* logger = Logger::IfAvailable();
    return !logger || logger->CanDisplayLog(logger->DefaultConfig(), severity, priority, caller);
}

}  // namespace Helvanta
