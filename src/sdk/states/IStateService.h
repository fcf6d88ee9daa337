#pragma once

#include <string_view>

#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::States {

// One state of the state machine, known by its name.
class IState {
public:
    virtual ~IState() = default;
    virtual std::string_view Name() const = 0;
};

// The SDK's state machine. The game runs its own flow, so no such service is configured; SDK services that can use
// one (the activity) look for it and fall back when it is missing.
class IStateService : public virtual ICoreService {
public:
    virtual bool IsStarted() const = 0;
    virtual bool IsShuttingDown() const = 0;
    // Between leaving one active state and the next one becoming active.
    virtual bool IsSwitching() const = 0;
    virtual void EnterState(std::string_view name) = 0;
    virtual void LeaveState(std::string_view name) = 0;

    Event<> StartSucceeded;
    Event<> StartFailed;
    // Raised when a state has become active; the end of a switch. Either may be none.
    Event<const IState*, const IState*> ActiveStateChanged;
};

}  // namespace Helvanta::States
