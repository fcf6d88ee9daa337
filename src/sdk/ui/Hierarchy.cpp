/*
 * Queues show and hide calls as tasks and keeps the window lists in step with what windows report
 * back. A task calls its element with callbacks that end the task. The focus stack and the history
 * place windows by hierarchy power, with the last entry on top. Transitions and the modal lock are
 * counted holds, so a report that starts one needs a later report that ends it. The lists hold
 * Refs that may turn null when a window goes, and Validate prunes two of them. DropWindow takes a
 * window out of the lists but leaves it registered, while RemoveWindow also erases its entry.
 */
#include "sdk/ui/Hierarchy.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/ui/IUIService.h"
#include "sdk/ui/windows/ModalWindow.h"
#include "sdk/ui/windows/StandardWindow.h"

namespace Helvanta::UI {

using namespace Internal;

namespace {

// Null for an empty Ref as well as for a window that takes no part in the history.
IHistoryTrigger* AsTrigger(const Ref<Window>& window) { return dynamic_cast<IHistoryTrigger*>(window.Get()); }
Window* AsWindow(IHistoryTrigger* trigger) { return dynamic_cast<Window*>(trigger); }
// Gives an empty string for null, so the log lines can name a transition that has no window at one
// end.
std::string KeyOf(const IHistoryTrigger* trigger) {
    const auto* window = dynamic_cast<const Window*>(trigger);
    return window ? window->Key() : std::string();
}
// The cast is to a reference, so a trigger that is not a UIElement throws std::bad_cast.
int PowerOf(const IHistoryTrigger& trigger) { return dynamic_cast<const UIElement&>(trigger).HierarchyPower(); }

// Releases one hold, where a hold was taken.
void ReleaseIfHeld(Semaphore& semaphore) {
    // An end may be reported with no start before it; the check keeps the count from being
    // released below zero.
    if (semaphore.IsLocked()) semaphore.Release();
}

}  // namespace

// Tasks

bool UITask::IsTheSameAs(const WorkerTask& other) const {
    // The exact type and the element decide; the call arguments are not compared, so two shows of
    // one element are the same even with different arguments.
    const auto* task = dynamic_cast<const UITask*>(&other);
    return task && typeid(*task) == typeid(*this) && task->targetElement == targetElement;
}

// The task must be owned by a shared_ptr, since shared_from_this is called here. Without a target
// element it fails at once and the call is never made.
void UITask::Start(UICallArgs& args, const std::function<void()>& invoke) {
    WorkerTask::Execute();
    if (!targetElement) return Fail();
    // The task owns its arguments and these own the callbacks, so a strong pointer here would form
    // a cycle that keeps the task alive.
    const std::weak_ptr<UITask> self = shared_from_this();
    args.SuccessCallback.Add([self] {
        if (const auto task = self.lock()) task->Success();
    });
    args.FailCallback.Add([self] {
        if (const auto task = self.lock()) task->Fail();
    });
    // Comes after both callbacks are added, since the call may finish before it returns.
    invoke();
}

void UIShowElementTask::Execute() {
    Start(*args, [this] { targetElement->InvokeShow(args); });
}

// A show is opposed only by a hide of the same element; UIHideElementTask holds the mirror of this
// rule.
bool UIShowElementTask::WouldCancel(const WorkerTask& other) const {
    const auto* hide = dynamic_cast<const UIHideElementTask*>(&other);
    return hide && hide->targetElement == targetElement;
}

void UIHideElementTask::Execute() {
    Start(*args, [this] { targetElement->InvokeHide(args); });
}

bool UIHideElementTask::WouldCancel(const WorkerTask& other) const {
    const auto* show = dynamic_cast<const UIShowElementTask*>(&other);
    return show && show->targetElement == targetElement;
}

// The hierarchy

Hierarchy::Hierarchy() {
    _hooks += _modalWindowsSemaphore.Locked.Subscribe([this] { OnModalLock(); });
    _hooks += _modalWindowsSemaphore.Unlocked.Subscribe([this] { OnModalUnlock(); });
    _sceneLoads = Scene::Unloaded().Subscribe([this](const std::string& scene) { OnSceneUnloaded(scene); });
}

Hierarchy::~Hierarchy() { EndLife(); }

// Does not check the key: an empty or duplicate one has to be turned away beforehand with
// IsValidWindowKey. An IWindow that is not a Window throws std::bad_cast.
void Hierarchy::AddWindow(IWindow& window) {
    auto& typed = dynamic_cast<Window&>(window);
    // The entry keeps its own copy of the key, so it has to follow each rename or lookups would go
    // on using the old one.
    Subscription watch = window.KeyChanged.Subscribe(
        [this](const std::string& oldKey, const std::string& newKey) { OnWindowKeyChanged(oldKey, newKey); });
    _windows.push_back({window.Key(), &typed, std::move(watch)});
}

bool Hierarchy::IsValidWindowKey(const std::string& key) const {
    if (key.empty()) {
        Log::Error("[ui] A window key is null or empty.");
        return false;
    }
    if (GetWindow(key)) {
        Log::ErrorFormat("[ui] A window with key {0} is already registered in hierarchy.", key);
        return false;
    }
    return true;
}

void Hierarchy::OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey) {
    for (Entry& entry : _windows) {
        if (entry.key == oldKey) entry.key = newKey;
    }
}

// Null both for an unknown key and for an entry whose window object has gone.
IWindow* Hierarchy::GetWindow(const std::string& key) const {
    const auto entry = std::ranges::find(_windows, key, &Entry::key);
    return entry == _windows.end() ? nullptr : entry->window.Get();
}

std::vector<IWindow*> Hierarchy::GetWindows() const {
    std::vector<IWindow*> windows;
    for (const Entry& entry : _windows) {
        if (entry.window) windows.push_back(entry.window.Get());
    }
    return windows;
}

std::vector<IHistoryTrigger*> Hierarchy::WindowsHistory() const {
    std::vector<IHistoryTrigger*> history;
    for (const Ref<Window>& window : _history) history.push_back(AsTrigger(window));
    return history;
}

IFocusable* Hierarchy::CurrentFocusedWindow() const { return _focusStack.empty() ? nullptr : _focusStack.back().Get(); }

IHistoryTrigger* Hierarchy::TopHistoryWindow() const { return _history.empty() ? nullptr : AsTrigger(_history.back()); }

// Counts from the back of the list: with a history of A, B, C, window C gives 0 and A gives 2.
int Hierarchy::GetHistoryPosition(const IHistoryTrigger& window) const {
    for (std::size_t i = 0; i < _history.size(); ++i) {
        if (AsTrigger(_history[_history.size() - 1 - i]) == &window) return static_cast<int>(i);
    }
    return -1;
}

// The queue

void Hierarchy::CreateShowRequest(UIElement& element, ShowArgs args) {
    _commandWorker.RegisterTask(std::make_shared<UIShowElementTask>(element, std::move(args)));
}

void Hierarchy::CreateHideRequest(UIElement& element, HideArgs args) {
    _commandWorker.RegisterTask(std::make_shared<UIHideElementTask>(element, std::move(args)));
}

void Hierarchy::CancelShowRequest(const UIElement& element) {
    _commandWorker.RemoveTask([&](const WorkerTask& task) {
        const auto* show = dynamic_cast<const UIShowElementTask*>(&task);
        return show && show->targetElement == &element;
    });
}

void Hierarchy::CancelHideRequest(const UIElement& element) {
    _commandWorker.RemoveTask([&](const WorkerTask& task) {
        const auto* hide = dynamic_cast<const UIHideElementTask*>(&task);
        return hide && hide->targetElement == &element;
    });
}

bool Hierarchy::HasTasksForElement(const UIElement& element) const {
    return std::ranges::any_of(_commandWorker.Tasks(), [&](const Worker::TaskPointer& task) {
        const auto* ui = dynamic_cast<const UITask*>(task.get());
        return ui && ui->targetElement == &element;
    });
}

// Draw order and focus

void Hierarchy::UpdateRenderQueue(Window& window) {
    // Taking the window out first lets a visible window be sorted again without being listed
    // twice.
    std::erase(_visibleWindows, &window);
    const auto above = std::ranges::find_if(_visibleWindows, [&](const Ref<Window>& other) {
        return other &&
               (other->RenderLayer() > window.RenderLayer() ||
                (other->RenderLayer() == window.RenderLayer() && other->RenderOffset() > window.RenderOffset()));
    });
    // Worked out before the insertion, which invalidates the iterator.
    const auto index = static_cast<int>(above - _visibleWindows.begin());
    _visibleWindows.insert(above, &window);
    SortWindow(window, index);
}

// Only focusable windows take a hold on the focus transition, and ShowOrHideEnded applies the same
// test before releasing one. If one window hides while another shows, the transition lasts until
// both have ended.
void Hierarchy::NotifyWindowWillShow(Window& window) {
    WindowWillShow(&window);
    if (!dynamic_cast<FocusableWindow*>(&window)) return;
    Log::Info("[ui] Focus transition started.");
    _focusTransitionSemaphore.Raise();
}

void Hierarchy::NotifyWindowWillHide(Window& window) {
    WindowWillHide(&window);
    if (!dynamic_cast<FocusableWindow*>(&window)) return;
    Log::Info("[ui] Focus transition started.");
    _focusTransitionSemaphore.Raise();
}

void Hierarchy::ShowOrHideEnded(Window& window) {
    if (!dynamic_cast<FocusableWindow*>(&window)) return;
    Log::Info("[ui] Focus transition ended.");
    ReleaseIfHeld(_focusTransitionSemaphore);
}

void Hierarchy::WindowWasHidden(Window& window) {
    // Removed before the event, so that subscribers no longer find the window among the visible
    // ones.
    std::erase(_visibleWindows, &window);
    WindowHidden(&window);
}

// Places the window by power and focuses it only if it ends up on top. With powers 0, 0, 5 in the
// stack, a window of power 0 is inserted at index 2, under the 5, and the top window keeps its
// focus.
void Hierarchy::Focus(FocusableWindow& window) {
    const Ref<FocusableWindow> current = _focusStack.empty() ? nullptr : _focusStack.back();
    // The current window loses its focus only to one of equal or higher power; otherwise this
    // stays null and nobody is unfocused.
    const Ref<FocusableWindow> remembered =
        current && window.HierarchyPower() >= current->HierarchyPower() ? current : nullptr;
    std::erase(_focusStack, &window);

    auto place = _focusStack.end();
    // Stops at an equal power, so of two equals the one focused later lies on top.
    while (place != _focusStack.begin() && std::prev(place)->Get() &&
           (*std::prev(place))->HierarchyPower() > window.HierarchyPower())
        --place;
    _focusStack.insert(place, &window);

    // The old window is unfocused before the new one is focused, so subscribers hear of the loss
    // first.
    if (remembered) {
        remembered->Unfocus();
        WindowUnfocused(remembered.Get());
    }
    if (_focusStack.back() == &window) {
        window.Focus();
        WindowFocused(&window);
    }
}

void Hierarchy::Unfocus(FocusableWindow& window) {
    if (std::ranges::find(_focusStack, &window, &Ref<FocusableWindow>::Get) == _focusStack.end()) {
        Log::WarningFormat(
            "[ui] Window {0} send a request to un-focus itself, but it is not present in the focus queue",
            window.Key());
        return;
    }
    std::erase(_focusStack, &window);
    // A window lower in the stack had no focus to give up, so leaving the stack is enough and the
    // top is not touched.
    if (!window.IsFocused()) return;
    window.Unfocus();
    WindowUnfocused(&window);
    FocusTopIfUnfocused();
}

// Hands the focus on after a window has left the stack. Does nothing if the stack is empty, its
// top window has gone, or the top is already focused.
void Hierarchy::FocusTopIfUnfocused() {
    if (_focusStack.empty() || !_focusStack.back() || _focusStack.back()->IsFocused()) return;
    const Ref<FocusableWindow> top = _focusStack.back();
    top->Focus();
    WindowFocused(top.Get());
}

// The modal lock

void Hierarchy::Lock() {
    // The semaphore's events drive OnModalLock and OnModalUnlock, which act on the visible
    // windows; the modal window that has the focus is switched here by a separate call.
    _modalWindowsSemaphore.Raise();
    if (auto* modal = dynamic_cast<ModalWindow*>(CurrentFocusedWindow())) modal->Disable();
}

void Hierarchy::Unlock() {
    ReleaseIfHeld(_modalWindowsSemaphore);
    if (auto* modal = dynamic_cast<ModalWindow*>(CurrentFocusedWindow())) modal->Enable();
}

void Hierarchy::OnModalLock() {
    Log::Info("[ui] Locked.");
    // Loops over a copy, since Disable may lead to reports that change the visible list during the
    // loop.
    for (const Ref<Window>& window : std::vector(_visibleWindows)) {
        if (!window) continue;
        auto args = std::make_shared<DisableCallArgs>();
        args->CallType = EnableCallType::UiLock;
        window->Disable(args);
    }
}

void Hierarchy::OnModalUnlock() {
    Log::Info("[ui] Unlocked.");
    // A copy for the same reason as in OnModalLock. The call type marks this as the counterpart of
    // the lock's disable.
    for (const Ref<Window>& window : std::vector(_visibleWindows)) {
        if (!window) continue;
        auto args = std::make_shared<EnableCallArgs>();
        args->CallType = EnableCallType::UiLock;
        window->Enable(args);
    }
}

// The history

void Hierarchy::RegisterHistoryTriggerShow(IHistoryTrigger* window, std::function<void()> continueTransition,
                                           std::function<void()> fail) {
    if (!window) return Exceptions::Throw(std::invalid_argument("window"));
    if (_history.empty()) {
        _history.emplace_back(AsWindow(window));
        TriggerHistoryTransitionStarted(nullptr, window);
        continueTransition();
        return;
    }
    if (TopHistoryWindow() == window) {
        continueTransition();
        return;
    }
    const int index = AddWindowToHistory(*window);
    IHistoryTrigger* from = AsTrigger(_history[index]);
    // The hold is taken before the window beneath reacts, since its reaction may run the show
    // straight away.
    TriggerHistoryTransitionStarted(from, window);
    from->ReactOnShowCall(*window, std::move(continueTransition), std::move(fail));
}

// Inserts the window above those of equal or lower power and returns the index of the one beneath
// it. With powers 0, 0, 5, adding a 0 inserts it at index 2 and returns 1. In an empty history the
// result is 0, the window's own index.
int Hierarchy::AddWindowToHistory(IHistoryTrigger& window) {
    Log::InfoFormat("[ui] Window {0} -- will be registered in history.", KeyOf(&window));
    // Keeps each window in the history once; showing it again moves it instead of adding a second
    // entry.
    RemoveFromHistory(window);
    if (_history.empty()) {
        _history.emplace_back(AsWindow(&window));
        return 0;
    }
    int below = static_cast<int>(_history.size()) - 1;
    while (below >= 0 && PowerOf(*AsTrigger(_history[below])) > PowerOf(window)) --below;
    if (below < 0) {
        _history.insert(_history.begin() + 1, AsWindow(&window));
        return 0;
    }
    _history.insert(_history.begin() + below + 1, AsWindow(&window));
    return below;
}

void Hierarchy::RemoveFromHistory(const IHistoryTrigger& window) {
    std::erase_if(_history, [&](const Ref<Window>& entry) { return AsTrigger(entry) == &window; });
}

void Hierarchy::TriggerHistoryTransitionStarted(IHistoryTrigger* from, IHistoryTrigger* to) {
    // Read before the hold is taken, since only the first of nested transitions raises the event.
    const bool wasUnlocked = _historyTransitionsSemaphore.IsUnlocked();
    _historyTransitionsSemaphore.Raise();
    if (!wasUnlocked) return;
    Log::InfoFormat("[ui] History transition started from '{0}' to '{1}'.", KeyOf(from), KeyOf(to));
    HistoryTransitionWillStart(from, to);
}

// Only the release of the last hold raises the event, with the windows of that last call. If A to
// B and then B to C overlap, the start names A and B, and the end can name B and C.
void Hierarchy::TriggerHistoryTransitionEnded(IHistoryTrigger* from, IHistoryTrigger* to) {
    ReleaseIfHeld(_historyTransitionsSemaphore);
    if (_historyTransitionsSemaphore.IsLocked()) return;
    Log::InfoFormat("[ui] History transition ended from '{0}' to '{1}'.", KeyOf(from), KeyOf(to));
    HistoryTransitionEnded(from, to);
}

// The window left behind is taken to be the one just under the top: with a history of A, B, the
// end reads from A to B. With no such window, the caller recorded in the arguments stands in for
// it.
void Hierarchy::ShowTransitionFinished(IHistoryTrigger& window, const ShowCallArgs& args) {
    if (_history.size() >= 2 && _history[_history.size() - 2]) {
        TriggerHistoryTransitionEnded(AsTrigger(_history[_history.size() - 2]), &window);
    } else {
        TriggerHistoryTransitionEnded(dynamic_cast<IHistoryTrigger*>(args.CallSourceWindow.Get()), &window);
    }
}

void Hierarchy::HideTransitionFinished(IHistoryTrigger& window) {
    // With windows left in the history no hold is released here; ShowTransitionFinished is the
    // other place that releases one.
    if (_history.empty()) TriggerHistoryTransitionEnded(&window, nullptr);
}

// Takes a hiding window out of the history and, if it was on top, tells the next one. An empty
// history or an unlisted window is an error only when hierarchy events are asked for; without them
// such a hide passes quietly.
void Hierarchy::HistoryTriggerHide(IHistoryTrigger* window, const HideCallArgs& args) {
    if (!window) return Exceptions::Throw(std::invalid_argument("window"));
    if (args.TriggerHierarchyEvents) {
        if (_history.empty()) {
            return Exceptions::Throw(std::logic_error(
                "History call trigger was called, but no window is present in history! (call from window: " +
                KeyOf(window) + ")"));
        }
        if (GetHistoryPosition(*window) < 0) {
            return Exceptions::Throw(std::logic_error(
                "History call trigger was called but the window is not present in history(" + KeyOf(window) + ")"));
        }
    }
    Log::InfoFormat("[ui] Window {0} will hide and unregister from history.", KeyOf(window));
    if (TopHistoryWindow() == window) {
        // Popped first, so that TopHistoryWindow below gives the window that is uncovered.
        _history.pop_back();
        if (args.TriggerHierarchyEvents && !_history.empty()) {
            IHistoryTrigger* top = TopHistoryWindow();
            TriggerHistoryTransitionStarted(window, top);
            top->ReactOnHideCall(*window);
        } else {
            TriggerHistoryTransitionStarted(window, nullptr);
        }
        return;
    }
    // A window hidden by the history itself keeps its entry, so it can come back when those above
    // it have gone.
    if (args.callType != CallType::History) RemoveFromHistory(*window);
}

// Discards all earlier entries, leaving this window as the whole history.
void Hierarchy::RebuildWindowHistory(IHistoryTrigger& window) { _history = {AsWindow(&window)}; }
void Hierarchy::RemoveWindowFromHistory(IHistoryTrigger& window) { RemoveFromHistory(window); }

IFocusable* Hierarchy::HideCurrentFocusedWindow() {
    // The successor is worked out before Hide, which may change both lists. With a history of A, B
    // and the focus on B, it is A; if the focused window is not the top of the history, the next
    // one in the focus stack is taken. The result may be null and is only a forecast.
    IFocusable* focused = CurrentFocusedWindow();
    IFocusable* expected = nullptr;
    if (focused && _history.size() >= 2 && dynamic_cast<IHistoryTrigger*>(focused) == TopHistoryWindow()) {
        expected = dynamic_cast<IFocusable*>(_history[_history.size() - 2].Get());
    } else if (_focusStack.size() >= 2) {
        expected = _focusStack[_focusStack.size() - 2].Get();
    }
    if (auto* window = dynamic_cast<Window*>(focused)) window->Hide();
    return expected;
}

// Dropping and removing

void Hierarchy::DropWindow(Window* window) {
    if (!window) return Exceptions::Throw(std::invalid_argument("window"));
    // Holds the queue until FinishDrop unlocks it. The null check comes first, so a refused call
    // leaves no lock behind.
    _commandWorker.Lock();
    const Ref<Window> dropped = window;
    // A window that is not visible, or is already hiding, has nothing to wait for, unless it is
    // being shown.
    if ((!window->IsVisible() || window->IsHiding()) && !window->IsShowing()) return FinishDrop(dropped);
    // The callback may come after either object has gone, so it holds Refs that it can test.
    const Ref<Hierarchy> self = this;
    window->DropInternal([self, dropped] {
        if (self) self->FinishDrop(dropped);
    });
}

void Hierarchy::FinishDrop(const Ref<Window>& window) {
    // A window that is being shown again by now keeps its places in the lists.
    if (window && !window->IsShowing()) {
        if (auto* focusable = dynamic_cast<FocusableWindow*>(window.Get())) std::erase(_focusStack, focusable);
        std::erase(_history, window);
        std::erase(_visibleWindows, window);
    }
    // Runs even if the window has gone, since each DropWindow took one lock.
    _commandWorker.Unlock();
    // While other drops are still under way, bringing the top window back is left to the one that
    // finishes last.
    if (_commandWorker.IsLocked()) return;
    if (auto* top = AsWindow(TopHistoryWindow())) {
        if (top->IsHidden()) {
            top->Show();
        } else if (top->IsVisible() && top->IsDisabled()) {
            top->Enable();
        }
    }
    FocusTopIfUnfocused();
}

void Hierarchy::DropWindowsFromGroup(const std::string& groupKey) {
    // The members are gathered first, since a drop may lead to changes in the registry while it is
    // being walked.
    std::vector<Ref<Window>> members;
    for (const Entry& entry : _windows) {
        if (entry.window && entry.window->Group() == groupKey) members.push_back(entry.window);
    }
    for (const Ref<Window>& window : members) {
        if (window) DropWindow(window.Get());
    }
}

void Hierarchy::RemoveWindow(const std::string& key) {
    const auto entry = std::ranges::find(_windows, key, &Entry::key);
    if (entry == _windows.end()) return;
    // Copied out because erasing the entry destroys its Ref.
    const Ref<Window> window = entry->window;
    _windows.erase(entry);
    if (!window) return;

    if (auto* focusable = dynamic_cast<FocusableWindow*>(window.Get())) std::erase(_focusStack, focusable);
    std::erase(_history, window);
    std::erase(_visibleWindows, window);
    // A modal window removed while not hidden may still have its hold on the modal lock, which
    // would leave the other windows disabled.
    if (dynamic_cast<ModalWindow*>(window.Get()) && !window->IsHidden()) ReleaseIfHeld(_modalWindowsSemaphore);
    window->TryDeinitialize();

    const auto targets = [&](const WorkerTask& task) {
        const auto* ui = dynamic_cast<const UITask*>(&task);
        return ui && ui->targetElement == window;
    };
    // Waiting tasks go first, so that none for this window is left in the queue when the running
    // one is aborted.
    _commandWorker.RemoveTask(targets);
    if (const auto& running = _commandWorker.CurrentTask(); running && !running->IsFinished() && targets(*running))
        running->Abort();

    // The subclass may dispose of the window here, so nothing after this uses it.
    RemoveWindowInternal(*window);
    FocusTopIfUnfocused();
}

// Entries in the registry and the visible list are left alone, and the loops over those test each
// Ref instead.
void Hierarchy::Validate() {
    std::erase_if(_focusStack, [](const Ref<FocusableWindow>& window) { return !window; });
    std::erase_if(_history, [](const Ref<Window>& window) { return !window; });
}

// Scenes

void Hierarchy::OnSceneUnloaded(const std::string& scene) {
    Validate();
    // Keys are collected before anything is unloaded, because unregistering changes the list being
    // walked.
    std::vector<std::string> keys;
    for (const Entry& entry : _windows) {
        if (entry.window && entry.window->SourceScene() == scene) keys.push_back(entry.key);
    }
    const Ref<IUIService> service = Core::GetService<IUIService>();
    // Without the UI service nothing is unloaded, and the windows stay registered.
    if (!service) return;
    for (const std::string& key : keys) {
        // Looked up again by key, since unloading one window may already have removed another.
        auto* window = dynamic_cast<Window*>(service->GetWindow(key));
        if (!window) continue;
        window->SetSourceScene({});
        service->UnloadAndUnregisterWindow(window);
    }
}

}  // namespace Helvanta::UI
