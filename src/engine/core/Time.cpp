/*
 * Derives game time, real time and the wall clock from two system clocks, or from the frames alone
 * when simulated. BeginFrame turns the real time that has passed into the deltas and sums, which
 * the static getters read from the engine's Time. Skipped seconds move both real time and the wall
 * clock, a wall shift only the latter.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"

namespace {

double Read(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Time& Clocks() { return Engine::Get<Time>(); }

}  // namespace

Time::Time()
    : _simulated(Engine::Options().simulatedClock),
      _bootTimeAtStart(Read(CLOCK_BOOTTIME)),
      _simulatedStart(Engine::Options().startTime.value_or(Read(CLOCK_REALTIME))) {}

float Time::DeltaTime() { return Clocks()._delta; }
float Time::UnscaledDeltaTime() { return Clocks()._unscaledDelta; }
double Time::GameTime() { return Clocks()._gameTime; }
double Time::UnscaledTime() { return Clocks()._unscaledTime; }
std::int64_t Time::FrameCount() { return Clocks()._frame; }
float Time::TimeScale() { return Clocks()._scale; }
// A negative scale becomes 0. The current delta stays as it is until the next BeginFrame.
void Time::SetTimeScale(float scale) { Clocks()._scale = std::max(scale, 0.0f); }
void Time::Skip(double seconds) { Clocks()._skipped += seconds; }
void Time::ShiftWallClock(double seconds) { Clocks()._wallShift += seconds; }

double Time::RealTime() {
    const Time& time = Clocks();
    return time._skipped + (time._simulated ? 0 : Read(CLOCK_BOOTTIME) - time._bootTimeAtStart);
}

double Time::UnixTime() {
    const Time& time = Clocks();
    return (time._simulated ? time._simulatedStart : Read(CLOCK_REALTIME)) + time._skipped + time._wallShift;
}

void Time::BeginFrame(double simulatedSeconds) {
    // Must come before RealTime(), which in a simulated run consists of the skipped seconds alone.
    if (_simulated) _skipped += simulatedSeconds;
    const double now = RealTime();
    // After a gap of 0.5 s at scale 2, the unscaled delta is 1/3 and the delta 2/3. The excess is
    // not carried over, because _lastFrameAt moves on by the full 0.5 s.
    _unscaledDelta = std::min(static_cast<float>(now - _lastFrameAt), MaximumDeltaTime);
    _delta = _unscaledDelta * _scale;
    _lastFrameAt = now;
    _unscaledTime += _unscaledDelta;
    _gameTime += _delta;
    ++_frame;
}
