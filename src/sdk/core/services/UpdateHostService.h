#pragma once

#include "engine/core/async/Task.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta {

// The SDK's link to the frame loop and to the life of the app. Whatever it runs ends when the core is stopped.
class IUpdateHostService : public virtual ICoreService {
public:
    // Takes charge of a running task, so that it does not depend on any scene object. Returns it, as its own handle.
    virtual Task<> StartCoroutine(Task<> routine) = 0;
    void StopCoroutine(const Task<>& routine) { routine.Stop(); }

    // Runs the action once, after that many seconds of real time. The result is the handle to cancel it with.
    virtual Task<> InvokeAfterRealtime(std::function<void()> action, double seconds) = 0;
    virtual void CancelInvokeAfter(const Task<>& invocation) = 0;

    Event<> Update;
    Event<bool> ApplicationPause;
    Event<bool> ApplicationFocus;
    Event<> ApplicationQuit;
};

class UpdateHostService final : public CoreService, public IUpdateHostService {
    REFLECTED(UpdateHostService);

    Task<> StartCoroutine(Task<> routine) override;
    Task<> InvokeAfterRealtime(std::function<void()> action, double seconds) override;
    void CancelInvokeAfter(const Task<>& invocation) override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    Task<> InvokeLater(std::function<void()> action, double seconds);

    DisposableGroup _hooks;
    std::vector<Task<>> _routines;
};

}  // namespace Helvanta
