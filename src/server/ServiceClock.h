#pragma once

#include <atomic>
#include <chrono>

// The service's own idea of the time: the system's, moved by an offset that tests set, or held where a game on a
// simulated clock puts it. Safe from any thread.
class ServiceClock {
public:
    using Time = std::chrono::system_clock::time_point;

    Time Now() const;
    // From now on the clock reads `time` and goes on from there.
    void Set(Time time);
    // From now on the clock reads `time` and stands there until it is held or set again.
    void Hold(Time time);

private:
    using Ticks = std::chrono::system_clock::duration::rep;

    std::atomic<Ticks> _offset{0};
    std::atomic<bool> _held{false};
    std::atomic<Ticks> _heldAt{0};
};
