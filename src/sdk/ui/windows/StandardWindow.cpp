/*
 * Connects a window's shows and hides to the back history kept by its hierarchy. A show is
 * registered there first and runs only when the hierarchy calls the continuation; ReactOnShowCall
 * hides this window for a new top one, and ReactOnHideCall brings it back. The success and failure
 * steps report the end of each transition to the hierarchy. Without a hierarchy, the window shows
 * and hides like any focusable one.
 */
#include "sdk/ui/windows/StandardWindow.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/ui/Hierarchy.h"

namespace Helvanta::UI {

using namespace Internal;

namespace {

// Used for logging only; empty for a trigger that is not a Window.
std::string KeyOf(const IHistoryTrigger& window) {
    const auto* typed = dynamic_cast<const Window*>(&window);
    return typed ? typed->Key() : std::string();
}

}  // namespace

DESCRIBE(StandardWindow) {
    type.Base<FocusableWindow>().Field("supportsSimultaneousTransition",
                                       &StandardWindow::supportsSimultaneousTransition);
}

void StandardWindow::RunExecuteShow(ShowArgs args) {
    Hierarchy* hierarchy = ParentHierarchy();
    if (!hierarchy) return FocusableWindow::ExecuteShow(args);
    const Ref<StandardWindow> self = this;
    // Passes two outcomes: the first carries on with the show, the second takes the window out of
    // the history again and fails the show.
    hierarchy->RegisterHistoryTriggerShow(
        this,
        [self, args] {
            if (!self) return;
            // The window may have left the history while it waited. The show is then terminated,
            // and ExecuteShow receives arguments already marked so.
            if (Hierarchy* parent = self->ParentHierarchy(); parent && parent->GetHistoryPosition(*self) == -1)
                args->Terminate();
            self->FocusableWindow::ExecuteShow(args);
        },
        [self, args] {
            if (!self) return;
            if (Hierarchy* parent = self->ParentHierarchy()) parent->RemoveWindowFromHistory(*self);
            self->ShowFailed(args);
        });
}

void StandardWindow::ReactOnShowCall(IHistoryTrigger& newTopWindow, std::function<void()> continueTransition,
                                     std::function<void()> failAction) {
    auto args = std::make_shared<HideCallArgs>();
    args->callType = CallType::History;
    args->SkipQueue = true;
    args->CallSourceWindow = dynamic_cast<IWindow*>(&newTopWindow);
    // If this window's hide is refused, the new window's show fails with it.
    args->FailCallback.Add(std::move(failAction));
    // With support on both sides the new window continues at once, without waiting for this hide
    // to succeed.
    if (SupportsSimultaneousTransition() && newTopWindow.SupportsSimultaneousTransition()) {
        LogElementEvent(Strings::Format("will hide simultaneously with the show of window {0}.", KeyOf(newTopWindow)));
        Hide(args);
        continueTransition();
        return;
    }
    LogElementEvent(Strings::Format("will hide triggering show of window  {0}.", KeyOf(newTopWindow)));
    // Already hidden, so there is no hide to wait for and the new window continues directly.
    if (IsHidden()) return continueTransition();
    // Added before Hide, so that a hide which completes immediately still continues the
    // transition.
    args->SuccessCallback.Add(std::move(continueTransition));
    Hide(args);
}

void StandardWindow::ReactOnHideCall(IHistoryTrigger& prevTopWindow) {
    auto showArgs = std::make_shared<ShowCallArgs>();
    showArgs->callType = CallType::History;
    showArgs->CallSourceWindow = dynamic_cast<IWindow*>(&prevTopWindow);
    auto enableArgs = std::make_shared<EnableCallArgs>();
    enableArgs->CallType = EnableCallType::History;
    enableArgs->CallSourceWindow = showArgs->CallSourceWindow;

    if (SupportsSimultaneousTransition() && prevTopWindow.SupportsSimultaneousTransition()) {
        LogElementEvent(Strings::Format("will show simultaneously during {0} window hide.", KeyOf(prevTopWindow)));
        // A window still visible under the closing one needs only enabling, not another show.
        if (IsVisible()) return Enable(enableArgs);
        showArgs->SkipQueue = true;
        return Show(showArgs);
    }
    LogElementEvent(Strings::Format("will show after {0} window hide.", KeyOf(prevTopWindow)));
    // Unlike the simultaneous case, SkipQueue stays unset here.
    if (!IsVisible()) return Show(showArgs);
    auto& previous = dynamic_cast<UIElement&>(prevTopWindow);
    if (previous.IsHidden()) return Enable();
    // Once, when the window above has gone.
    auto once = std::make_shared<Subscription>();
    const Ref<StandardWindow> self = this;
    *once = previous.Hidden.Subscribe([self, once] {
        // The subscription is shared because the handler must dispose it, yet Subscribe returns it
        // only after the handler is built.
        once->Dispose();
        if (self && self->IsVisible()) self->Enable();
    });
}

void StandardWindow::ExecuteHide(HideArgs args) {
    // Focus is held until the hide succeeds, whatever the caller asked for.
    args->unfocusAtStart = false;
    FocusableWindow::ExecuteHide(args);
    // A hide with a transition tells the history now, so the window below can react during it. One
    // that skips the transition tells it in HideSuccessful instead, and a terminated one not from
    // here.
    if (args->IsTerminated || args->SkipTransition) return;
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->HistoryTriggerHide(this, *args);
}

void StandardWindow::HideSuccessful(HideArgs args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        // The other half of the choice made in ExecuteHide, so that a successful hide is reported
        // to the history once.
        if (args->SkipTransition) hierarchy->HistoryTriggerHide(this, *args);
        hierarchy->HideTransitionFinished(*this);
    }
    FocusableWindow::HideSuccessful(args);
}

void StandardWindow::HideFailed(HideArgs args) {
    FocusableWindow::HideFailed(args);
    // A failed hide also ends the transition for the hierarchy, just as a successful one does.
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->HideTransitionFinished(*this);
}

void StandardWindow::ShowSuccessful(ShowArgs args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        hierarchy->ShowTransitionFinished(*this, *args);
        // The history is rebuilt around this window only after its show transition has been
        // reported as finished.
        if (args->ClearHistoryWhenShown) hierarchy->RebuildWindowHistory(*this);
    }
    FocusableWindow::ShowSuccessful(args);
}

void StandardWindow::ShowFailed(ShowArgs args) {
    FocusableWindow::ShowFailed(args);
    // Reported after the base failure step, whereas ShowSuccessful reports before its base step.
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowTransitionFinished(*this, *args);
}

}  // namespace Helvanta::UI
