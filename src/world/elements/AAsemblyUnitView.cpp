/*
 * Lets an object stand in for whichever dispatcher its unit view holds at the moment, passing on
 * that one's raycasts and active state.
 */
#include "world/elements/AAsemblyUnitView.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(AAsemblyUnitView) { type.Base<Component>().Field("ProductionType", &AAsemblyUnitView::ProductionType); }

DESCRIBE(RaycastDispatcherAssemblyUnitProxy) {
    type.Base<RaycastDispatcher>().Field("unitView", &RaycastDispatcherAssemblyUnitProxy::_unitView);
}

void RaycastDispatcherAssemblyUnitProxy::OnEnable() {
    _following = _unitView->Dispatcher.Subscribe(
        [this](const Ref<RaycastDispatcher>& dispatcher) { SetDispatcher(dispatcher); });
}

void RaycastDispatcherAssemblyUnitProxy::OnDisable() {
    // Goes first, so that no new dispatcher can be hooked up after the clearing.
    _following.Dispose();
    _raycastDisposable.Clear();
}

void RaycastDispatcherAssemblyUnitProxy::SetDispatcher(const Ref<RaycastDispatcher>& dispatcher) {
    // Comes before the null check, so the old dispatcher is let go even when none replaces it.
    _raycastDisposable.Clear();
    if (!dispatcher) return;
    _raycastDisposable += dispatcher->DispatchRaycastAction.Subscribe([this] { DispatchRayCast(); });
    _raycastDisposable += dispatcher->active.Subscribe([this](bool isActive) { active.SetValue(isActive); });
}
