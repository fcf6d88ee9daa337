#include "sdk/core/activity/ActivityService.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/PredefinedWindows.h"

namespace Helvanta {

namespace {

std::string_view Said(bool value) { return value ? "True" : "False"; }

void CallAll(std::vector<IActivityService::Callback>& callbacks, bool result) {
    for (const IActivityService::Callback& callback : std::exchange(callbacks, {})) {
        if (callback) callback(result);
    }
}

}  // namespace

DESCRIBE(ActivityConfig) { type.Base<ConfigNode>().Field("activityStateKey", &ActivityConfig::activityStateKey); }
DESCRIBE(ActivityService) {}

ActivityService::~ActivityService() { EndLife(); }

void ActivityService::OnInitialize(std::function<void(bool)> callback) {
    _config = Core::Config().GetConfigNode<ActivityConfig>();
    // The plug-ins may start after this service; their native dialogs are heard of once the core is up.
    _hooks += Core::InitializationSucceeded().Subscribe([this] { ListenToPlugins(); });
    if (Core::IsInitialized()) ListenToPlugins();
    callback(true);
}

void ActivityService::ListenToPlugins() {
    const Ref<IPluginsService> plugins = Core::Plugins();
    if (!plugins || !plugins->System() || _listensToPlugins) return;
    _listensToPlugins = true;
    _hooks += plugins->System()->DisableAllTouches.Subscribe([this] { Enter(); });
    _hooks += plugins->System()->EnableAllTouches.Subscribe([this] { Exit(); });
}

void ActivityService::OnDeinitialize(std::function<void()> callback) {
    _hooks.Clear();
    _listensToPlugins = false;
    callback();
}

UI::Window* ActivityService::FindActivityWindow() {
    const Ref<UI::IUIService> ui = Core::GetService<UI::IUIService>();
    if (!ui || !ui->PredefinedWindows()) return nullptr;
    return dynamic_cast<UI::Window*>(ui->PredefinedWindows()->ActivityWindow());
}

void ActivityService::Enter(bool withTransition, Callback callback) {
    Log::Info("Activity Enter");
    _enterWithTransition = withTransition;
    _entered.Raise();
    if (_entered.Value() > 1) {
        Log::InfoFormat("Activity was already entered. Raising entered state to '{0}'", _entered.Value());
        if (_isEntering) {
            _enterCallback.push_back(std::move(callback));
        } else if (callback) {
            callback(true);
        }
        return;
    }
    _isEntering = true;
    _enterCallback.push_back(std::move(callback));
    ShowActivityWindow();
}

void ActivityService::ShowActivityWindow() {
    UI::Window* window = FindActivityWindow();
    if (!window) {
        Log::Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
        return FinishEntering(true);
    }
    Log::Info("Activity show ActivityWindow");
    const Ref<ActivityService> self = this;
    const auto shown = [self] {
        if (self) self->FinishEntering(true);
    };
    const auto canceled = [self] {
        if (!self) return;
        if (self->IsEntered())
            Log::Error(
                "Something is interfering with ActivityWindow while Activity is using it. This should never happen!");
        self->FinishEntering(false);
    };
    _enterWithTransition ? window->Show(shown, canceled) : window->ShowWithoutTransition(shown, canceled);
}

void ActivityService::FinishEntering(bool result) {
    if (!_isEntering) return;
    Log::InfoFormat("Activity finish entering with result '{0}'", Said(result));
    _isEntering = false;
    CallAll(_enterCallback, result);
}

void ActivityService::Exit(bool withTransition, Callback callback) {
    Log::Info("Activity Exit");
    _exitCallback.push_back(std::move(callback));
    _entered.Release();
    if (IsEntered()) return;
    _lastExitStateWithTransition = withTransition;
    HideActivityWindow();
}

void ActivityService::HideActivityWindow() {
    UI::Window* window = FindActivityWindow();
    if (!window) {
        Log::Info("Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
        return ReportExit(true);
    }
    Log::Info("Activity hide ActivityWindow");
    const Ref<ActivityService> self = this;
    const auto hidden = [self] {
        if (self) self->ReportExit(true);
    };
    const auto canceled = [self] {
        if (self) self->ReportExit(false);
    };
    _lastExitStateWithTransition ? window->Hide(hidden, canceled) : window->HideWithoutTransition(hidden, canceled);
}

void ActivityService::ReportExit(bool result) {
    Log::InfoFormat("Activity call exit callback with result '{0}'", Said(result));
    CallAll(_exitCallback, result);
}

}  // namespace Helvanta
