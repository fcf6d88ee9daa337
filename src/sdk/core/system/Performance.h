#pragma once

#include <optional>
#include <string>

#include "engine/core/DateTime.h"

// Named stopwatches, whose results go to the log.
namespace Helvanta::Diagnostics::Performance {

// Starts afresh if the key is running already.
void StartExecution(const std::string& key);
void EndExecution(const std::string& key);
// So far, if it is still running. Nothing, and a line in the log, for a key that was never started.
std::optional<TimeSpan> TryGetExecutionTime(const std::string& key);

}  // namespace Helvanta::Diagnostics::Performance
