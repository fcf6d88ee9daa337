#pragma once

#include "engine/core/rx/Event.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

class Collider;

// Sits beside a collider and tells its view when the player has tapped it.
class RaycastDispatcher : public Component {
    REFLECTED(RaycastDispatcher);

    Ref<Collider> GetCollider();
    void DispatchRayCast();

    // Views switch tapping off and on.
    ReactiveProperty<bool> active{true};
    Event<> DispatchRaycastAction;

private:
    Ref<Collider> _collider;
};
