#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"

class DebugSettings;

// The game's "now", in UTC: the server's time, taken once during start-up, plus the real time since.
// Changing the device's date while the game runs does not move it.
class TimeSystem : public GameSystem {
    REFLECTED(TimeSystem);

    // Removed last: other systems still read the time as they save.
    int RemoveOrder() const override { return std::numeric_limits<int>::min(); }

    // Waits until the SDK has a time, and takes it; ends at once in forced offline mode. The core must be running.
    // While it waits, a popup says that there is no connection.
    Task<> SetServerTime();
    // Whether SetServerTime has finished waiting.
    bool TimeSystemNetworkCheckDone() const { return _timeSystemNetworkCheckDone; }

    // Until a time has been taken, this is the device's.
    virtual DateTime GetCurrentTime() const;
    // Seconds since the time was taken.
    double ElapsedDeviceTime() const;

private:
    double _receivingTime = 0;
    std::optional<DateTime> _serverTimeReceived;
    bool _timeSystemNetworkCheckDone = false;
    mutable Ref<DebugSettings> _debugSettings;
};
