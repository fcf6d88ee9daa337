/*
 * Carries a show or hide from the public call to the end of its transition. The callbacks travel
 * in one shared argument object, which is either registered with the hierarchy or run at once, and
 * InvokeShow or InvokeHide then refuses a call that is redundant. The execute step changes the
 * state flags, plays the effect group's transition and ends in a successful or failed method that
 * runs the callbacks. The terminate flag is tested again along the way, so a call can be cancelled
 * while it waits or plays. TryInitialize has to come first, because it creates the effect group.
 */
#include "sdk/ui/windows/UIElement.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"
#include "sdk/effects/EffectGroup.h"
#include "sdk/ui/Hierarchy.h"

namespace Helvanta::UI {

using namespace Internal;

namespace {

template <class Args>
std::shared_ptr<Args> ArgsWith(std::function<void()> onSuccess, std::function<void()> onFail, bool immediate) {
    auto args = std::make_shared<Args>();
    args->SuccessCallback.Add(std::move(onSuccess));
    args->FailCallback.Add(std::move(onFail));
    // One switch sets both flags: an immediate call plays no transition, and it neither waits in
    // the queue nor locks it.
    args->SkipTransition = immediate;
    args->SkipQueue = immediate;
    return args;
}

}  // namespace

DESCRIBE(UIElement) {
    type.Base<Component>()
        .Field("visibleOnActivation", &UIElement::visibleOnActivation)
        .Field("showTransitionTime", &UIElement::showTransitionTime)
        .Field("hideTransitionTime", &UIElement::hideTransitionTime)
        .Field("equalTransitionTime", &UIElement::equalTransitionTime);
}

UIElement::UIElement() = default;
UIElement::~UIElement() { EndLife(); }

float UIElement::ShowTransitionTime() const { return std::max(showTransitionTime, MinimumTransitionTime); }
float UIElement::HideTransitionTime() const {
    // With show 0.4, hide 0.1 and equalTransitionTime set, a hide takes 0.4; with it cleared, 0.1.
    // A show time of 0.01 is raised to 0.05.
    return std::max(equalTransitionTime ? showTransitionTime : hideTransitionTime, MinimumTransitionTime);
}

Hierarchy* UIElement::ParentHierarchy() const { return _parentHierarchy.Get(); }

void UIElement::Show() { Show({}, {}); }
void UIElement::Show(std::function<void()> onSuccess, std::function<void()> onFail) {
    LogElementEvent("Public show call requested");
    Show(ArgsWith<ShowCallArgs>(std::move(onSuccess), std::move(onFail), false));
}
void UIElement::ShowWithoutTransition() { ShowWithoutTransition({}, {}); }
void UIElement::ShowWithoutTransition(std::function<void()> onSuccess, std::function<void()> onFail) {
    LogElementEvent("Public show w/o transition call requested");
    Show(ArgsWith<ShowCallArgs>(std::move(onSuccess), std::move(onFail), true));
}
void UIElement::Hide() { Hide({}, {}); }
void UIElement::Hide(std::function<void()> onSuccess, std::function<void()> onFail) {
    LogElementEvent("Public hide call requested");
    Hide(ArgsWith<HideCallArgs>(std::move(onSuccess), std::move(onFail), false));
}
void UIElement::HideWithoutTransition() { HideWithoutTransition({}, {}); }
void UIElement::HideWithoutTransition(std::function<void()> onSuccess, std::function<void()> onFail) {
    LogElementEvent("Public hide w/o transition call requested");
    Hide(ArgsWith<HideCallArgs>(std::move(onSuccess), std::move(onFail), true));
}

void UIElement::Enable() {
    LogElementEvent(Strings::Format("Enable requested. Is enabled: {0}", _isEnabled ? "True" : "False"));
    if (!_isEnabled) Enable(std::make_shared<EnableCallArgs>());
}

void UIElement::Disable() {
    // An element that is already disabled stops here, so a repeated call raises no second
    // ElementDisabled.
    if (_isEnabled) Disable(std::make_shared<DisableCallArgs>());
}

void UIElement::LogElementEvent(std::string_view message) const {
    Log::InfoFormat("[ui] '{0}' - {1}.", Node().Name(), message);
}

void UIElement::HoldQueueUntilEnd(UICallArgs& args) {
    Hierarchy* hierarchy = ParentHierarchy();
    if (!hierarchy) return;
    hierarchy->CommandWorker().Lock();
    // The handlers may run after the worker is gone, so they hold a Ref and test it instead of
    // keeping the hierarchy pointer.
    const Ref<Worker> worker = &hierarchy->CommandWorker();
    const auto unlock = [worker] {
        if (worker) worker->Unlock();
    };
    // Exactly one of the two runs.
    auto once = std::make_shared<bool>(false);
    // Each handler holds its own copy of the captures, so the flag is shared through a pointer. If
    // success runs first it turns the flag true and unlocks; a later failure finds true and leaves
    // the lock count alone.
    args.SuccessCallback.Add([unlock, once] {
        if (!std::exchange(*once, true)) unlock();
    });
    args.FailCallback.Add([unlock, once] {
        if (!std::exchange(*once, true)) unlock();
    });
}

void UIElement::Show(ShowArgs args) {
    LogElementEvent("Internal show call");
    if (args->IsTerminated) {
        LogElementEvent("Show call aborted, because of args termiate flag.");
        return;
    }
    Hierarchy* hierarchy = ParentHierarchy();
    // A show may cut into a running hide only if its arguments permit it and the hierarchy holds
    // no task for this element. With one such task pending, the show is queued behind it, which
    // keeps the calls in order.
    const bool overrides = _isHiding && args->OverrideCall && (!hierarchy || !hierarchy->HasTasksForElement(*this));
    if (!args->SkipQueue && !overrides && hierarchy) {
        LogElementEvent("Show call will be registered in the queue");
        _isRegisteredInShowQueue = true;
        hierarchy->CreateShowRequest(*this, args);
        return;
    }
    LogElementEvent(Strings::Format("Show call will invoke immediately becasue SkipQueue: {0} | Hiding & Override: {1}",
                                    args->SkipQueue ? "True" : "False",
                                    _isHiding && args->OverrideCall ? "True" : "False"));
    // Has to be read before InvokeShow, because ExecuteShow clears _isHiding.
    args->CausedCallOverride = _isHiding;
    if (!args->SkipQueue) HoldQueueUntilEnd(*args);
    InvokeShow(args);
}

void UIElement::InvokeShow(ShowArgs args) {
    // A queued call may have been terminated between its registration and its turn, so the test in
    // Show is not enough.
    if (args->IsTerminated) {
        LogElementEvent("Show invoke aborted, because of args terminate flag.");
        return;
    }
    if (_isShowing || _isVisible) {
        LogElementEvent(Strings::Format("Show invoke aborted, because IsShowing {0} | IsVisible {1}.",
                                        _isShowing ? "True" : "False", _isVisible ? "True" : "False"));
        // Terminating, rather than just returning, tells the caller: a second show of a visible
        // element ends as refused, not as succeeded.
        args->Terminate();
        return;
    }
    LogElementEvent("Show execution will be invoked.");
    RunExecuteShow(args);
}

// Overridable step between accepting a show and executing it. ExecuteShow tests the terminate flag
// itself, so an override may call it later.
void UIElement::RunExecuteShow(ShowArgs args) { ExecuteShow(args); }

void UIElement::ExecuteShow(ShowArgs args) {
    if (args->IsTerminated) {
        LogElementEvent("Show execution aborted, because of args terminate flag.");
        _isShowing = false;
        return;
    }
    _isHidden = false;
    _isRegisteredInShowQueue = false;
    // WillShow handlers see an element that is no longer hidden but not yet showing, with its node
    // not yet activated by this call.
    OnWillShow();
    _isShowing = true;
    _isHiding = false;
    Node().SetActive(true);
    // The transition can outlast the element, so its callbacks hold a Ref and do nothing once that
    // is empty. The arguments are kept alive by the shared pointer they capture.
    const Ref<UIElement> self = this;
    if (args->SkipTransition) {
        LogElementEvent("Show execution will start without transition.");
        _effectGroup->PlayImmediateShowTransition();
        ShowSuccessful(args);
        return;
    }
    LogElementEvent("Show execution will start with transition.");
    // Handed over at each show, so a changed showTransitionTime counts from the next show on.
    _effectGroup->ShowTransitionTime = ShowTransitionTime();
    // A call that was terminated meanwhile ends as failed, although stopping the transition reports success.
    _effectGroup->PlayShowTransition(
        [self, args] {
            if (!self) return;
            args->IsTerminated ? self->ShowFailed(args) : self->ShowSuccessful(args);
        },
        [self, args] {
            if (self) self->ShowFailed(args);
        });
    // Cancelling the call runs its failure handlers, and this one stops the transition. The report
    // that follows finds IsTerminated set and ends in ShowFailed. The immediate path returns
    // earlier, as it has nothing to stop.
    args->FailCallback.Add([self] {
        if (self) self->_effectGroup->StopTransition();
    });
}

// The flags are final before anyone is told. Shown comes first, then the caller's success
// handlers, and enabling comes last, so a success handler can still find the element disabled.
void UIElement::ShowSuccessful(ShowArgs args) {
    LogElementEvent("Show succeeded");
    _isShowing = false;
    _isVisible = true;
    _isHidden = false;
    OnShown();
    args->OnSuccessCallback();
    Enable();
}

void UIElement::ShowFailed(ShowArgs args) {
    LogElementEvent("Show failed");
    // ExecuteShow has already cleared _isHidden, so after a failed show the element counts as
    // neither visible nor hidden, and InvokeShow and InvokeHide would both accept a new call.
    _isShowing = false;
    args->OnFailCallback();
}

void UIElement::Hide(HideArgs args) {
    LogElementEvent("Internal hide call");
    if (args->IsTerminated) {
        LogElementEvent("Hide call aborted, because of args terminate flag.");
        return;
    }
    Hierarchy* hierarchy = ParentHierarchy();
    // Mirror of the rule in Show: a hide may interrupt a running show only while no task for this
    // element is pending.
    const bool overrides = _isShowing && args->OverrideCall && (!hierarchy || !hierarchy->HasTasksForElement(*this));
    if (!args->SkipQueue && !overrides && hierarchy) {
        LogElementEvent("Hide call will be registered in the queue");
        _isRegisteredInHideQueue = true;
        hierarchy->CreateHideRequest(*this, args);
        return;
    }
    LogElementEvent(
        Strings::Format("Hide call will invoke immediately because SkipQueue: {0} | Showing & Override: {1}",
                        args->SkipQueue ? "True" : "False", _isShowing && args->OverrideCall ? "True" : "False"));
    args->CausedCallOverride = _isShowing;
    if (!args->SkipQueue) HoldQueueUntilEnd(*args);
    InvokeHide(args);
}

void UIElement::InvokeHide(HideArgs args) {
    if (args->IsTerminated) {
        LogElementEvent("Hide invoke aborted, because of args termiate flag.");
        return;
    }
    if (_isHiding || _isHidden) {
        LogElementEvent(Strings::Format("Hide invoke aborted, because IsHiding {0} | IsHidden {1}.",
                                        _isHiding ? "True" : "False", _isHidden ? "True" : "False"));
        args->Terminate();
        return;
    }
    LogElementEvent("Hide execution will be invoked.");
    ExecuteHide(args);
}

void UIElement::ExecuteHide(HideArgs args) {
    if (args->IsTerminated) return;
    _isVisible = false;
    _isRegisteredInHideQueue = false;
    OnWillHide();
    _isShowing = false;
    _isHiding = true;
    // Comes before the transition, so the element is already disabled while it fades out, and
    // after _isHiding is set, so a handler that asks for Enable at this point is turned down.
    Disable();
    const Ref<UIElement> self = this;
    if (args->SkipTransition) {
        LogElementEvent("Hide execution will start without transition.");
        _effectGroup->PlayImmediateHideTransition();
        HideSuccessful(args);
        return;
    }
    LogElementEvent("Hide execution will start with transition.");
    _effectGroup->HideTransitionTime = HideTransitionTime();
    _effectGroup->PlayHideTransition(
        [self, args] {
            if (!self) return;
            args->IsTerminated ? self->HideFailed(args) : self->HideSuccessful(args);
        },
        [self, args] {
            if (self) self->HideFailed(args);
        });
    args->FailCallback.Add([self] {
        if (self) self->_effectGroup->StopTransition();
    });
}

void UIElement::HideSuccessful(HideArgs args) {
    _isHiding = false;
    _isVisible = false;
    _isHidden = true;
    // A dead element skips only the node access; its flags, event and callbacks are still
    // completed. The node is switched off before OnHidden, where a pooled window is handed back.
    if (IsAlive()) Node().SetActive(false);
    OnHidden();
    args->OnSuccessCallback();
}

void UIElement::HideFailed(HideArgs args) {
    // _isVisible was cleared when the hide began and is not restored here.
    _isHiding = false;
    args->OnFailCallback();
}

void UIElement::Enable(EnableArgs args) {
    if (args->IsTerminated) return;
    // While a hide runs, _isHidden is still false, so the request leaves the element disabled and
    // raises no event. In any other state the result is true.
    _isEnabled = _isHiding ? _isHidden : true;
    if (_isEnabled) OnElementEnabled();
}

void UIElement::Disable(DisableArgs args) {
    if (args->IsTerminated) return;
    _isEnabled = false;
    OnElementDisabled();
}

void UIElement::TryInitialize() {
    if (_isInitialized) return;
    InitializeInternal();
    Initialize();
    // Set only after both hooks have returned: if one throws, the next call starts again. The
    // immediate show comes last, when the effect group exists and Initialized handlers have run.
    _isInitialized = true;
    Initialized();
    if (visibleOnActivation) ShowWithoutTransition();
}

void UIElement::TryDeinitialize() {
    if (!_isInitialized) return;
    // Reverse order of TryInitialize: the subclass hook runs while the internal setup is still in
    // place.
    Deinitialize();
    DeinitializeInternal();
    _isInitialized = false;
    Deinitialized();
}

void UIElement::InitializeInternal() {
    // Starting as hidden makes InvokeHide refuse a hide before the first show. A later
    // initialization resets the state the same way and replaces the effect group.
    _isHidden = true;
    _isEnabled = _isShowing = _isHiding = _isVisible = false;
    _effectGroup = std::make_unique<Effects::EffectGroup>(*this);
}

void UIElement::BindToHierarchy(Hierarchy& hierarchy, int layer, bool resetWindowPosition) {
    BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
}

void UIElement::BindToHierarchyInternal(Hierarchy&, int layer, bool) {
    Node().SetLayerRecursively(layer);
    // Does nothing for an element that was never enabled; one that is enabled raises its disabled
    // event before the node goes inactive.
    Disable();
    Node().SetActive(false);
}

}  // namespace Helvanta::UI
