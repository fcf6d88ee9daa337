#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Helvanta::UI {

class IWindow;

enum class CallType { Manual, History };
enum class EnableCallType { Manual, UiLock, History };

namespace Internal {

// Handlers that may be added at any time and run together, each at most once.
class CallbackList {
public:
    void Add(std::function<void()> handler) {
        if (handler) _handlers.push_back(std::move(handler));
    }
    bool IsSet() const { return !_handlers.empty(); }
    void Clear() { _handlers.clear(); }
    // Empties the list first, so that a handler may add to it again.
    void Invoke();

private:
    std::vector<std::function<void()>> _handlers;
};

// What travels with one show, hide, enable or disable call. A call is refused by terminating its arguments, which runs
// the failure handlers. The window framework shares them between the steps of a call, so they are held by shared_ptr.
class UICallArgs {
public:
    virtual ~UICallArgs() = default;

    // Does nothing the second time.
    void Terminate();
    void OnFailCallback();
    void OnSuccessCallback();

    bool IsTerminated = false;
    CallbackList SuccessCallback;
    CallbackList FailCallback;
    // The window on whose behalf the call is made; empty for calls from outside.
    Ref<IWindow> CallSourceWindow;

private:
    bool _wasTerminated = false;
};

class ShowHideCallArgs : public UICallArgs {
public:
    bool OverrideCall = true;
    bool CausedCallOverride = false;
    bool SkipTransition = false;
    bool SkipQueue = false;
    CallType callType = CallType::Manual;
};

class ShowCallArgs : public ShowHideCallArgs {
public:
    bool CallWillShow = false;
    bool ClearHistoryWhenShown = false;
};

class HideCallArgs : public ShowHideCallArgs {
public:
    bool unfocusAtStart = false;
    bool TriggerHierarchyEvents = true;
};

class EnableCallArgs : public UICallArgs {
public:
    EnableCallType CallType = EnableCallType::Manual;
    bool OverrideHierarchyLock = false;
};

class DisableCallArgs : public UICallArgs {
public:
    EnableCallType CallType = EnableCallType::Manual;
};

using ShowArgs = std::shared_ptr<ShowCallArgs>;
using HideArgs = std::shared_ptr<HideCallArgs>;
using EnableArgs = std::shared_ptr<EnableCallArgs>;
using DisableArgs = std::shared_ptr<DisableCallArgs>;

}  // namespace Internal
}  // namespace Helvanta::UI
