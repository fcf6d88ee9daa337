#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Subscription.h"

// The stretch from the loading scene to the first READY: it is timed, and reported as stuck if it drags on.
// It starts before the game flow exists, so the engine keeps it.
class InitialLoading {
public:
    void Start();
    // Does nothing after the first time.
    void TryFinish();
    TimeSpan Elapsed() const;

private:
    void ReportIfStuck() const;

    // Set while it lasts.
    std::optional<double> _startedAt;
    TimeSpan _duration;
    Subscription _watchdog;
};
