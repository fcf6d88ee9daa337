#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"

class DebugSettings;
namespace Helvanta::ServerTime {
class ServerDateTimeService;
}

// Sent when a start that played on the device's clock takes the service's: the game's "now" moves by that much at
// once. It is no time that passed.
struct ClockSetGameEvent {
    TimeSpan Moved;
};

// The game's "now", in UTC: the server's time, taken once during start-up, plus the real time since.
// Changing the device's date while the game runs does not move it. A start that could not reach the service takes
// the device's date in the same way, and the service's once it answers again.
class TimeSystem : public GameSystem {
    REFLECTED(TimeSystem);

    // Removed last: other systems still read the time as they save.
    int RemoveOrder() const override { return std::numeric_limits<int>::min(); }

    // Waits until the SDK has a time, and takes it; ends at once in forced offline mode. The core must be running.
    // Once the service has failed to answer, a popup says that the time could not be checked.
    Task<> SetServerTime();
    // Whether SetServerTime has finished waiting.
    bool TimeSystemNetworkCheckDone() const { return _timeSystemNetworkCheckDone; }

    // Whether the time counts on from the device's date: the start did not reach the service, or played offline.
    bool OnTheDevicesClock() const { return _onTheDevicesClock; }
    // Once the service answers again during play: asks it for the time, which the game then takes.
    void AskTheServiceAgain();
    // For a stamp of the game's time that was just kept (in the save, or in memory) while the time counts on from the
    // device's date. Should the service's time be taken later in the launch, `move` is given how far that moved the
    // time, before ClockSetGameEvent goes out: a stamp moved as far keeps what it times running as it would have.
    // A later stamp under the same name takes the place of the earlier one; the move must leave alone a stamp that
    // something else has written since. Nothing is kept on the service's clock, where no such move can come.
    void MoveWithTheClock(const std::string& name, std::function<void(TimeSpan)> move);

    // Until a time has been taken, this is the device's.
    virtual DateTime GetCurrentTime() const;
    // Seconds since the time was taken.
    double ElapsedDeviceTime() const;

private:
    void TakeTheDevicesTime();
    void TakeTheServicesTimeDuringPlay(const Helvanta::ServerTime::ServerDateTimeService& service);

    double _receivingTime = 0;
    std::optional<DateTime> _serverTimeReceived;
    bool _onTheDevicesClock = false;
    Subscription _serviceBack;
    std::map<std::string, std::function<void(TimeSpan)>> _stampsToMove;
    bool _timeSystemNetworkCheckDone = false;
    mutable Ref<DebugSettings> _debugSettings;
};
