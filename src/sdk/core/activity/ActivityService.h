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

// The core ships no state service, so the activity is the UI service's activity window.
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
    void ShowActivityWindow();
    void HideActivityWindow();
    void FinishEntering(bool result);
    void ReportExit(bool result);
    static UI::Window* FindActivityWindow();

    std::shared_ptr<ActivityConfig> _config;
    std::vector<Callback> _enterCallback;
    bool _enterWithTransition = false;
    std::vector<Callback> _exitCallback;
    bool _lastExitStateWithTransition = false;
    Semaphore _entered;
    bool _isEntering = false;
    bool _listensToPlugins = false;
    DisposableGroup _hooks;
};

}  // namespace Helvanta
