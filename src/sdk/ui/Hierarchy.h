#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/core/collections/Semaphore.h"
#include "sdk/core/collections/Worker.h"
#include "sdk/ui/windows/Window.h"

namespace Helvanta::UI {

// A queued show or hide of one element.
class UITask : public WorkerTask, public std::enable_shared_from_this<UITask> {
public:
    explicit UITask(UIElement& element) : targetElement(&element) {}

    bool IsTheSameAs(const WorkerTask& other) const override;
    bool WouldCancel(const WorkerTask&) const override { return false; }

    Ref<UIElement> targetElement;

protected:
    // Runs the call, and ends the task with it.
    void Start(Internal::UICallArgs& args, const std::function<void()>& invoke);
};

class UIShowElementTask final : public UITask {
public:
    UIShowElementTask(UIElement& element, Internal::ShowArgs args) : UITask(element), args(std::move(args)) {}
    void Execute() override;
    bool WouldCancel(const WorkerTask& other) const override;

    Internal::ShowArgs args;
};

class UIHideElementTask final : public UITask {
public:
    UIHideElementTask(UIElement& element, Internal::HideArgs args) : UITask(element), args(std::move(args)) {}
    void Execute() override;
    bool WouldCancel(const WorkerTask& other) const override;

    Internal::HideArgs args;
};

// The bookkeeping of the window framework: the registered windows by key, the visible ones in draw order, the focus
// stack, the back history, the modal lock, and the queue that runs show and hide calls one at a time. Windows report
// to it and it answers. Where a window's object goes, and how draw order becomes engine sorting, is a subclass's.
class Hierarchy : public Object {
public:
    Hierarchy();
    ~Hierarchy() override;

    bool IsShrankToSafeArea = false;

    Event<IWindow*> WindowHidden;
    Event<IWindow*> WindowShown;
    Event<IWindow*> WindowDisabled;
    Event<IWindow*> WindowEnabled;
    Event<IWindow*> WindowWillShow;
    Event<IWindow*> WindowWillHide;
    Event<IFocusable*> WindowFocused;
    Event<IFocusable*> WindowUnfocused;
    // From, to; either may be null. Nested transitions give one start and one end.
    Event<IHistoryTrigger*, IHistoryTrigger*> HistoryTransitionWillStart;
    Event<IHistoryTrigger*, IHistoryTrigger*> HistoryTransitionEnded;
    Event<IHistoryTrigger*, IHistoryTrigger*>& TransitionWillStart() { return HistoryTransitionWillStart; }
    Event<IHistoryTrigger*, IHistoryTrigger*>& TransitionEnded() { return HistoryTransitionEnded; }

    // The registry
    void AddWindow(IWindow& window);
    bool IsValidWindowKey(const std::string& key) const;
    IWindow* GetWindow(const std::string& key) const;
    // In key order.
    std::vector<IWindow*> GetWindows() const;
    template <class T>
    std::vector<T*> GetWindows() const {
        return WindowsOfType<T>(GetWindows());
    }
    template <class T>
    T* GetWindow() const {
        return FirstWindowOfType<T>(GetWindows());
    }
    template <class T>
    T* GetWindow(const std::string& key) const {
        return dynamic_cast<T*>(GetWindow(key));
    }
    // Bottom first.
    std::vector<IHistoryTrigger*> WindowsHistory() const;
    IFocusable* CurrentFocusedWindow() const;
    IHistoryTrigger* TopHistoryWindow() const;
    // Its distance from the top, or -1.
    int GetHistoryPosition(const IHistoryTrigger& window) const;
    const std::vector<Ref<Window>>& VisibleWindows() const { return _visibleWindows; }

    bool IsLockedByModal() const { return _modalWindowsSemaphore.IsLocked(); }
    bool IsFocusInTransition() const { return _focusTransitionSemaphore.IsLocked(); }
    bool IsInTransition() const { return IsFocusInTransition(); }
    bool IsHistoryInTransition() const { return _historyTransitionsSemaphore.IsLocked(); }

    // The queue
    Worker& CommandWorker() { return _commandWorker; }
    void CreateShowRequest(UIElement& element, Internal::ShowArgs args);
    void CreateHideRequest(UIElement& element, Internal::HideArgs args);
    void CancelShowRequest(const UIElement& element);
    void CancelHideRequest(const UIElement& element);
    bool HasTasksForElement(const UIElement& element) const;

    // What windows report
    void UpdateRenderQueue(Window& window);
    void NotifyWindowWillShow(Window& window);
    void NotifyWindowWillHide(Window& window);
    void ShowOrHideEnded(Window& window);
    virtual void WindowWasHidden(Window& window);
    void Focus(FocusableWindow& window);
    void Unfocus(FocusableWindow& window);
    void Lock();
    void Unlock();
    void RegisterHistoryTriggerShow(IHistoryTrigger* window, std::function<void()> continueTransition,
                                    std::function<void()> fail);
    void HistoryTriggerHide(IHistoryTrigger* window, const Internal::HideCallArgs& args);
    void ShowTransitionFinished(IHistoryTrigger& window, const Internal::ShowCallArgs& args);
    void HideTransitionFinished(IHistoryTrigger& window);
    void RebuildWindowHistory(IHistoryTrigger& window);
    void RemoveWindowFromHistory(IHistoryTrigger& window);
    void DropWindow(Window* window);

    // What the UI service calls
    int AddWindowToHistory(IHistoryTrigger& window);
    // The back action when nothing else takes it; gives the window expected to take over.
    IFocusable* HideCurrentFocusedWindow();
    void DropWindowsFromGroup(const std::string& groupKey);
    void RemoveWindow(const std::string& key);
    void Validate();

    // Where the concrete hierarchy places and sorts windows.
    virtual void AssignWindow(Window& window) = 0;
    virtual void SortWindow(Window& window, int index) = 0;
    virtual void RemoveWindowInternal(Window&) {}

protected:
    // Stops acting on the engine's scene changes, for when the service that owns it has gone.
    void Detach() { _sceneLoads.Dispose(); }

private:
    void OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey);
    void OnModalLock();
    void OnModalUnlock();
    void OnSceneUnloaded(const std::string& scene);
    void TriggerHistoryTransitionStarted(IHistoryTrigger* from, IHistoryTrigger* to);
    void TriggerHistoryTransitionEnded(IHistoryTrigger* from, IHistoryTrigger* to);
    void RemoveFromHistory(const IHistoryTrigger& window);
    void FocusTopIfUnfocused();
    void FinishDrop(const Ref<Window>& window);

    struct Entry {
        std::string key;
        Ref<Window> window;
        Subscription keyWatch;
    };
    // In the order of registration.
    std::vector<Entry> _windows;
    std::vector<Ref<Window>> _visibleWindows;
    std::vector<Ref<FocusableWindow>> _focusStack;
    std::vector<Ref<Window>> _history;
    Worker _commandWorker;
    Semaphore _modalWindowsSemaphore;
    Semaphore _historyTransitionsSemaphore;
    Semaphore _focusTransitionSemaphore;
    DisposableGroup _hooks;
    Subscription _sceneLoads;
};

}  // namespace Helvanta::UI
