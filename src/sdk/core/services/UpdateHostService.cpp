#include "sdk/core/services/UpdateHostService.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"

namespace Helvanta {

DESCRIBE(UpdateHostService) { type.FormerName("Helvanta.Engine.UpdateHostService"); }

void UpdateHostService::OnInitialize() {
    _hooks += Engine::OnFrame(FramePhase::Update, [this] { Update(); });
    _hooks += Application::OnPause([this](bool paused) { ApplicationPause(paused); });
    _hooks += Application::OnFocus([this](bool focused) { ApplicationFocus(focused); });
    _hooks += Application::OnQuit([this] { ApplicationQuit(); });
}

void UpdateHostService::OnDeinitialize() {
    _hooks.Clear();
    for (const Task<>& routine : std::exchange(_routines, {})) routine.Stop();
}

Task<> UpdateHostService::StartCoroutine(Task<> routine) {
    std::erase_if(_routines, std::mem_fn(&Task<>::IsCompleted));
    routine.Forget();
    return _routines.emplace_back(routine);
}

Task<> UpdateHostService::InvokeAfterRealtime(std::function<void()> action, double seconds) {
    return StartCoroutine(InvokeLater(std::move(action), seconds));
}

void UpdateHostService::CancelInvokeAfter(const Task<>& invocation) {
    if (invocation.IsCompleted()) Log::Warning("Could not find delegate. Impossible to cancel invokation.");
    invocation.Stop();
}

Task<> UpdateHostService::InvokeLater(std::function<void()> action, double seconds) {
    co_await Delay(seconds, TimeKind::Real);
    action();
}

}  // namespace Helvanta
