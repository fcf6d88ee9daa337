#pragma once

#include "engine/core/Time.h"
#include "engine/core/async/Task.h"

// Keeps a loading screen moving during long work: await CheckForFrameSkip() after every step that may take long.
class FrameBudget : public Object {
public:
    static constexpr double Seconds = 0.034;

    void Restart() { _startedAt = Time::RealTime(); }
    // Hands back one frame if the budget has been used since the last, and otherwise completes at once.
    Task<> CheckForFrameSkip() {
        if (Time::RealTime() - _startedAt < Seconds) co_return;
        co_await NextFrame();
        Restart();
    }

private:
    double _startedAt = Time::RealTime();
};
