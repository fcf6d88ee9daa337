#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/async/Task.h"
#include "events/TimedEventInstance.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/GameSystem.h"

// Sent on every assignment, also when the run is the same as before.
template <class T>
struct TimedEventInstanceChangedGameEvent : GameEvent {
    // Null on the first assignment.
    std::shared_ptr<T> PreviousInstance;
    std::shared_ptr<T> NewInstance;
};

// A claim has ended, for any kind of timed event.
template <class T>
struct TimedEventCompanyRewardClaimedGameEvent : GameEvent {
    std::shared_ptr<T> Instance;
    bool IsClaimed = false;
};

// The part of SingleInstanceTimedEventSystem that is the same for every kind of run.
// Derived systems name this class as their base in DESCRIBE.
class TimedEventSystemBase : public GameSystem {
    REFLECTED(TimedEventSystemBase);

    void AwakeSystem() override { AssignInstance(); }
    void PostAwakeSystem() final {}
    void RemoveSystem() override { Disposables.Dispose(); }

    bool IsDuringClaim() const { return _isDuringClaim; }

protected:
    static DateTime Now() { return TimedEventInstance::Now(); }

    // Makes the run that goes on now, or else the next, current.
    virtual void AssignInstance() = 0;
    // Awaits `pay` with the screen locked and saving off, reports whether it ran to its end, and saves.
    Task<> RunClaim(std::function<Task<>()> pay, std::function<void(bool isClaimed)> report);

    DisposableGroup Disposables;

private:
    bool _isDuringClaim = false;
};

// Keeps exactly one run of a recurring event current, and replaces it when it has finished.
// The rewards of a run that the player took part in are claimed after its end.
template <class T>
class SingleInstanceTimedEventSystem : public TimedEventSystemBase {
public:
    using InstancePtr = std::shared_ptr<T>;
    using InstanceChangedGameEvent = TimedEventInstanceChangedGameEvent<T>;
    using RewardClaimedGameEvent = TimedEventCompanyRewardClaimedGameEvent<T>;

    // Null until the first assignment.
    const InstancePtr& CurrentInstance() const { return _currentInstance; }
    void SetCurrentInstance(InstancePtr instance) { _currentInstance = std::move(instance); }

    virtual InstancePtr GetCurrentOrNextEventInstance() = 0;
    // The run played last, whose rewards may still wait; or null.
    virtual InstancePtr GetLastInstance() = 0;
    virtual void ClearLastInstanceData() = 0;

    // Pays all that a finished run owes. A task that is cancelled or fails has paid nothing.
    virtual Task<> ClaimAllAvailableRewardsAsync(InstancePtr) { return Task<>::Completed(); }
    virtual void ClaimAllAvailableRewards(const InstancePtr&) {}

    // Claims the last instance. Its data stay, for another try, unless the claim runs to its end.
    Task<> TryToClaimPreviouslyPlayedInstanceRewardsAsync() {
        const InstancePtr previous = GetLastInstance();
        if (!previous || IsDuringClaim()) return Task<>::Completed();
        return RunClaim([this, previous] { return ClaimAllAvailableRewardsAsync(previous); },
                        [this, previous](bool isClaimed) {
                            EventsManager::SendEvent(RewardClaimedGameEvent{{}, previous, isClaimed});
                            if (isClaimed) ClearLastInstanceData();
                        });
    }

protected:
    void Update() override {
        if (!_currentInstance || _currentInstance->IsFinished()) AssignInstance();
    }

    void AssignInstance() override {
        const InstancePtr previous = std::exchange(_currentInstance, GetCurrentOrNextEventInstance());
        EventsManager::SendEvent(InstanceChangedGameEvent{{}, previous, _currentInstance});
    }

private:
    InstancePtr _currentInstance;
};
