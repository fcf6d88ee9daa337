/*
 * Measures the seconds since a date arrived, with each source noting its start on construction.
 * One reads the engine's real time, the other a steady clock.
 */
#include "sdk/time/SpanSource.h"

#include <chrono>

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

namespace Helvanta::ServerTime {
namespace {

std::int64_t SystemMilliseconds() {
    // A steady clock never runs backwards, and setting the device's clock does not move it.
    return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

}  // namespace

DESCRIBE(EngineTimeSpanSource) {}
DESCRIBE(TickCount) {}

EngineTimeSpanSource::EngineTimeSpanSource() : _start(Time::RealTime()) {}

double EngineTimeSpanSource::SecondsSinceReceived() const { return Time::RealTime() - _start; }

TickCount::TickCount() : _start(SystemMilliseconds()) {}

// Converted before the division to keep the fraction: 1500 milliseconds give 1.5.
double TickCount::SecondsSinceReceived() const { return static_cast<double>(SystemMilliseconds() - _start) / 1000; }

}  // namespace Helvanta::ServerTime
