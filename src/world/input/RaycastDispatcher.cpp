/*
 * Looks up its collider on first use and keeps it, and passes a tap on to listeners only while
 * active is true.
 */
#include "world/input/RaycastDispatcher.h"

#include "engine/core/reflection/Describe.h"
#include "engine/physics/Collider.h"

DESCRIBE(RaycastDispatcher) { type.Base<Component>(); }

Ref<Collider> RaycastDispatcher::GetCollider() {
    if (!_collider) _collider = GetComponent<Collider>();
    return _collider;
}

void RaycastDispatcher::DispatchRayCast() {
    if (active.Value()) DispatchRaycastAction();
}
