#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// The first enabled component of the object that implements the interface.
template <class Handler>
Handler* HandlerOn(SceneObject& object) {
    for (const auto& component : object.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler && component->IsActiveAndEnabled()) return handler;
    }
    return nullptr;
}

// The nearest object, from this one upward, with an enabled handler of any of these kinds.
template <class... Handlers>
SceneObject* NearestWith(SceneObject* object) {
    while (object && !(HandlerOn<Handlers>(*object) || ...)) object = object->RawParent();
    return object;
}
