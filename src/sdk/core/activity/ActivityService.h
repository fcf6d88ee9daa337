#pragma once

#include <functional>
#include <string>

#include "sdk/core/collections/Semaphore.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta {

namespace UI {
class Window;
}
namespace States {
class IState;
}

struct ActivityConfig : ConfigNode {
    REFLECTED(ActivityConfig);
    static constexpr std::string_view Key = "activityConfig";

    // The state that stands for the activity, for a core that runs a state service.
    std::string activityStateKey;
};

// Shows a blocking busy indicator while a long operation runs. Callers nest Enter and Exit freely; only the first
// Enter and the last Exit change what the player sees. Each callback hears whether its call took effect.
class IActivityService : public virtual ICoreService {
public:
    using Callback = std::function<void(bool)>;

    virtual bool IsEntered() const = 0;
    virtual void Enter(bool withTransition, Callback callback) = 0;
    void Enter(bool withTransition) { Enter(withTransition, {}); }
    void Enter(Callback callback) { Enter(false, std::move(callback)); }
    void Enter() { Enter(false, {}); }
    virtual void Exit(bool withTransition, Callback callback) = 0;
    void Exit(bool withTransition) { Exit(withTransition, {}); }
    void Exit(Callback callback) { Exit(false, std::move(callback)); }
    void Exit() { Exit(false, {}); }
};

// The activity is a state of the state service when one is configured, with the activity window shown over it;
// without one (the game's case) it is the activity window alone.
class ActivityService final : public AsyncCoreService, public IActivityService {
    REFLECTED(ActivityService);

    ~ActivityService() override;

    bool IsEntered() const override { return _entered.IsLocked(); }
    using IActivityService::Enter;
    using IActivityService::Exit;
    void Enter(bool withTransition, Callback callback) override;
    void Exit(bool withTransition, Callback callback) override;

private:
    void OnInitialize(std::function<void(bool)> callback) override;
    void OnDeinitialize(std::function<void()> callback) override;
    void ListenToPlugins();
    void ListenToStates();
    void EnterActivityState();
    void OnStatesStarted();
    void OnActiveStateChanged(const States::IState* previous, const States::IState* current);
    bool IsActivityState(const States::IState* state) const;
    void FinishExit();
    void ShowActivityWindow();
    void HideActivityWindow();
    void FinishEntering(bool result);
    void ReportExit(bool result);
    static UI::Window* FindActivityWindow();

    std::shared_ptr<ActivityConfig> _config;
    // The activity state while it is active.
    const States::IState* _activityState = nullptr;
    std::vector<Callback> _enterCallback;
    bool _enterWithTransition = false;
    std::vector<Callback> _exitCallback;
    bool _isAwaitingStateTransition = false;
    bool _isAwaitingStateMachineStartup = false;
    bool _isAwaitingStateTransitionDuringExit = false;
    bool _lastExitStateWithTransition = false;
    bool _wasActivityStateAborted = false;
    Semaphore _entered;
    bool _isEntering = false;
    bool _listensToPlugins = false;
    DisposableGroup _hooks;
};

}  // namespace Helvanta
