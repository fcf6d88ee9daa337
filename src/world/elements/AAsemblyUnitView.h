#pragma once

#include "economy/line/ProductionTypeEnum.h"
#include "world/input/RaycastDispatcher.h"

class AssemblyUnit;

using ReactiveRaycastDispatcher = ReactiveProperty<Ref<RaycastDispatcher>>;

// A unit that travels along its line, and may change its model, and so its collider, on the way.
class AAsemblyUnitView : public Component {
    REFLECTED(AAsemblyUnitView);

    virtual void SetAssemblyUnitProgress(const AssemblyUnit& unit) = 0;
    virtual void DisableView() = 0;
    virtual void SetLineCoords(Vector3 start, Vector3 end) = 0;

    ReactiveRaycastDispatcher Dispatcher;
    ProductionTypeEnum ProductionType{};
};

// One fixed dispatcher that stands for whichever a unit has now.
class RaycastDispatcherAssemblyUnitProxy : public RaycastDispatcher {
    REFLECTED(RaycastDispatcherAssemblyUnitProxy);

    void SetDispatcher(const Ref<RaycastDispatcher>& dispatcher);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<AAsemblyUnitView> _unitView;
    Subscription _following;
    DisposableGroup _raycastDisposable;
};
