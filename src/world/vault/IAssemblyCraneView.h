#pragma once

#include "economy/transport/AssemblyCrane.h"

// The view of a site's cranes; `index` counts its workers.
class IAssemblyCraneView {
public:
    virtual ~IAssemblyCraneView() = default;

    // Comes first.
    virtual void SetMaxWorkers(int maxWorkers) = 0;
    virtual void SetWorkers(int workers) = 0;
    virtual void SetCraneLevel(int value) = 0;
    virtual void SetWarehouseValue(BigValue value) = 0;
    virtual void ShipCargo(BigValue cargo, float multiplier) = 0;
    virtual void Reset() = 0;

    virtual void SetState(CraneStatus state, int index) = 0;
    virtual void SetDirection(CraneDirection direction, int index) = 0;
    virtual void SetStateProgress(float progress, int index) = 0;
    virtual void SetCargo(int index, BigValue value) = 0;

    // For a view that paces its animations by them.
    virtual void SetCapacity(BigValue capacity) {}
    virtual void SetMoveStageTime(float time) {}
    virtual void SetLoadStageTime(float time) {}
    virtual void SetUnloadStageTime(float time) {}

    // For the camera, while the cranes' window is open.
    virtual Vector3 ZoomCameraOffset() const = 0;
};
