/*
 * Counts Enter and Exit calls and keeps one shared activity, made of a state and a window, going
 * until the last Exit. The first Enter asks for the activity state if there is a state service,
 * waiting while that is starting or switching, and OnActiveStateChanged then shows the window;
 * without states the window is shown directly. Callbacks queue up until FinishEntering or
 * ReportExit answers them together. The await flags tell the state events which half-done step to
 * resume.
 */
#include "sdk/core/activity/ActivityService.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/states/IStateService.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/predefined/ActivityWindow.h"
#include "sdk/ui/predefined/PredefinedWindows.h"

namespace Helvanta {

namespace {

std::string_view Said(bool value) { return value ? "True" : "False"; }

void CallAll(std::vector<IActivityService::Callback>& callbacks, bool result) {
    // The list is emptied before the first call, so a callback that enters or exits again adds to
    // a fresh list and not to the one being walked.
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
    // If the core is already up, its event has gone by and would not bring the plug-ins in.
    if (Core::IsInitialized()) ListenToPlugins();
    ListenToStates();
    callback(true);
}

void ActivityService::ListenToStates() {
    const Ref<States::IStateService> states = Core::GetService<States::IStateService>();
    if (!states) return;
    _hooks += states->StartSucceeded.Subscribe([this] { OnStatesStarted(); });
    // A failed start takes the same path: EnterActivityState looks at the state machine again and
    // goes back to waiting if it is still not started.
    _hooks += states->StartFailed.Subscribe([this] { OnStatesStarted(); });
    _hooks +=
        states->ActiveStateChanged.Subscribe([this](const States::IState* previous, const States::IState* current) {
            OnActiveStateChanged(previous, current);
        });
}

void ActivityService::ListenToPlugins() {
    const Ref<IPluginsService> plugins = Core::Plugins();
    // Both the event and OnInitialize can lead here. A second subscription would count each native
    // dialog twice.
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

// Gives null when there is no UI service, no set of predefined windows, or no activity window
// among them. Callers then report success without showing or hiding anything.
UI::Window* ActivityService::FindActivityWindow() {
    const Ref<UI::IUIService> ui = Core::GetService<UI::IUIService>();
    if (!ui || !ui->PredefinedWindows()) return nullptr;
    return dynamic_cast<UI::Window*>(ui->PredefinedWindows()->ActivityWindow());
}

void ActivityService::Enter(bool withTransition, Callback callback) {
    Log::Info("Activity Enter");
    _enterWithTransition = withTransition;
    _entered.Raise();
    if (_isAwaitingStateTransitionDuringExit) {
        // The last exit was still waiting to leave: the activity goes on instead.
        _isAwaitingStateTransitionDuringExit = false;
        // The exits that were waiting hear false, as the activity was not left. The wait for the
        // state transition itself stays set, so the next state change still carries on with the
        // entering.
        CallAll(_exitCallback, false);
        if (callback) callback(true);
        return;
    }
    if (_entered.Value() > 1) {
        Log::InfoFormat("Activity was already entered. Raising entered state to '{0}'", _entered.Value());
        // While the first Enter is under way, later ones share its result; once it is done they
        // hear true at once.
        if (_isEntering) {
            _enterCallback.push_back(std::move(callback));
        } else if (callback) {
            callback(true);
        }
        return;
    }
    _isEntering = true;
    _enterCallback.push_back(std::move(callback));
    if (Core::GetService<States::IStateService>()) {
        EnterActivityState();
    } else {
        ShowActivityWindow();
    }
}

// Either asks for the activity state or notes what it must wait for. It is called again by
// OnStatesStarted or OnActiveStateChanged when that wait ends, and checks everything anew. The
// window is not shown here but when the state becomes active.
void ActivityService::EnterActivityState() {
    const Ref<States::IStateService> states = Core::GetService<States::IStateService>();
    if (states->IsShuttingDown()) {
        Log::Warning(
            "Activity attempting to enter activity state while state machine is shutting down. This is a prohibited "
            "action.");
        _isAwaitingStateMachineStartup = true;
        return;
    }
    if (!states->IsStarted()) {
        Log::Info("Activity awaiting for state machine startup.");
        _isAwaitingStateMachineStartup = true;
        return;
    }
    if (states->IsSwitching()) {
        Log::Info("Activity awaiting for end of state transition.");
        _isAwaitingStateTransition = true;
        return;
    }
    if (_config->activityStateKey.empty()) {
        Log::Error("Activity State in activity config is not configured. Check ActivityConfig.");
        // Nothing will become active, so the callers hear now rather than never.
        return FinishEntering(false);
    }
    Log::InfoFormat("Enter ActivityState '{0}'", _config->activityStateKey);
    states->EnterState(_config->activityStateKey);
}

void ActivityService::OnStatesStarted() {
    if (!_isAwaitingStateMachineStartup) return;
    _isAwaitingStateMachineStartup = false;
    EnterActivityState();
}

bool ActivityService::IsActivityState(const States::IState* state) const {
    return state && _config && !_config->activityStateKey.empty() && state->Name() == _config->activityStateKey;
}

void ActivityService::OnActiveStateChanged(const States::IState* previous, const States::IState* current) {
    const Ref<States::IStateService> states = Core::GetService<States::IStateService>();
    if (!states || states->IsSwitching() || Core::IsDeinitializing()) return;
    // Must come before the plain transition wait, whose flag is set as well at this point;
    // otherwise an activity already left would be entered. The enter callbacks hear false, then
    // the exit is finished.
    if (_isAwaitingStateTransitionDuringExit) {
        _isAwaitingStateTransitionDuringExit = _isAwaitingStateTransition = false;
        FinishEntering(false);
        return FinishExit();
    }
    if (_isAwaitingStateTransition) {
        _isAwaitingStateTransition = false;
        return EnterActivityState();
    }
    if (IsActivityState(current)) {
        _activityState = current;
        // After an interruption the window is shown again although nobody is waiting to enter.
        if (_isEntering || _wasActivityStateAborted) {
            if (_isEntering)
                Log::InfoFormat("ActivityState became active over '{0}'", previous ? previous->Name() : "");
            _wasActivityStateAborted = false;
            ShowActivityWindow();
        } else if (!IsEntered()) {
            Log::Warning(
                "Activity State became active without use of Core.Activity service. This is not recommended.Use "
                "'Core.Activity.Enter' instead of manipulating ActivityState yourself.");
        }
        return;
    }
    // From here on some other state is active. It matters only if the activity state was active
    // before and is still wanted; then the window is taken down and the state asked for again.
    if (!_activityState) return;
    _activityState = nullptr;
    if (!IsEntered()) return;
    Log::Info("ActivityState exited. It will be resumed once next state is loaded.");
    _wasActivityStateAborted = true;
    if (UI::Window* window = FindActivityWindow()) window->HideWithoutTransition();
    EnterActivityState();
}

void ActivityService::ShowActivityWindow() {
    UI::Window* window = FindActivityWindow();
    if (!window) {
        Log::Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
        return FinishEntering(true);
    }
    Log::Info("Activity show ActivityWindow");
    // The window may answer after this service is gone, so its callbacks hold a reference they can
    // test instead of using this.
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
    // A window shown again after an interruption also ends here, with the callers long since
    // answered.
    if (!_isEntering) return;
    Log::InfoFormat("Activity finish entering with result '{0}'", Said(result));
    _isEntering = false;
    CallAll(_enterCallback, result);
}

void ActivityService::Exit(bool withTransition, Callback callback) {
    Log::Info("Activity Exit");
    // Queued before the count is checked. After two Enters, the first Exit takes the count from 2
    // to 1 and returns with its callback waiting; the second takes it to 0, and the result goes to
    // both.
    _exitCallback.push_back(std::move(callback));
    _entered.Release();
    if (IsEntered()) return;
    _lastExitStateWithTransition = withTransition;
    // Neither state nor window has come up yet, so there is nothing to undo: those entering hear
    // false and those leaving hear true.
    if (_isAwaitingStateMachineStartup) {
        Log::Info("Exit Activity during state during state machine startup wait");
        _isAwaitingStateMachineStartup = false;
        FinishEntering(false);
        return ReportExit(true);
    }
    // The running transition is left to end. OnActiveStateChanged then finishes this exit, unless
    // an Enter comes first and takes it back.
    if (_isAwaitingStateTransition) {
        Log::Info("Exit Activity during state transition wait");
        _isAwaitingStateTransitionDuringExit = true;
        return;
    }
    FinishExit();
}

void ActivityService::FinishExit() {
    _wasActivityStateAborted = false;
    HideActivityWindow();
    if (!_activityState) return;
    // The name is copied and the pointer cleared before LeaveState, so the state change that
    // follows is not taken for an interruption that calls for resuming the activity.
    const std::string name(_activityState->Name());
    _activityState = nullptr;
    if (const Ref<States::IStateService> states = Core::GetService<States::IStateService>()) states->LeaveState(name);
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
    // A canceled hide still answers the callers, with false, so none is left waiting.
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
