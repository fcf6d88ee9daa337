/*
 * Keeps stopwatches by key in a map held by Engine. StartExecution puts in a fresh one,
 * EndExecution fixes its end and logs the time, and TryGetExecutionTime reads it in either state.
 * An ended entry stays, so its result can be read until the key is started again.
 */
#include "sdk/core/system/Performance.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Diagnostics::Performance {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view Preamble = "Performance:";

struct Stopwatch {
    // Dividing by 100 ns gives a count of ticks: 2.5 ms are 2,500,000 ns, so 25,000 ticks. Without
    // an end, the time runs up to now.
    TimeSpan Elapsed() const { return TimeSpan((end.value_or(Clock::now()) - start) / std::chrono::nanoseconds(100)); }

    Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> end;
};

using RegisteredExecutions = std::map<std::string, Stopwatch>;

// The pointer stays valid while other keys are added, as std::map does not move its entries.
Stopwatch* Find(const std::string& key) {
    auto& executions = Engine::Get<RegisteredExecutions>();
    const auto found = executions.find(key);
    return found == executions.end() ? nullptr : &found->second;
}

}  // namespace

void StartExecution(const std::string& key) { Engine::Get<RegisteredExecutions>()[key] = {}; }

void EndExecution(const std::string& key) {
    Stopwatch* stopwatch = Find(key);
    if (!stopwatch) return Log::InfoFormat("{0} The key \"{1}\" not being currently measured. ignoring", Preamble, key);

    // Ending a key twice keeps the first end and logs the same time again.
    if (!stopwatch->end) stopwatch->end = Clock::now();
    const std::int64_t ticks = stopwatch->Elapsed().Ticks();
    Log::InfoFormat("{0} Execution of \"{1}\" took {2} ms ({3} ticks)", Preamble, key,
                    ticks / TimeSpan::TicksPerMillisecond, ticks);
}

std::optional<TimeSpan> TryGetExecutionTime(const std::string& key) {
    if (const Stopwatch* stopwatch = Find(key)) return stopwatch->Elapsed();
    Log::InfoFormat("{0} The key \"{1}\" has not been measured", Preamble, key);
    return {};
}

}  // namespace Helvanta::Diagnostics::Performance
