#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

// The first enabled component of the object that implements the interface.
template <class Handler>
Handler* HandlerOn(SceneObject& object) {
    for (Component* component : object.GetComponents<Component>()) {
        auto* handler = dynamic_cast<Handler*>(component);
        if (handler && component->IsActiveAndEnabled()) return handler;
    }
    return nullptr;
}

// The nearest object, from this one upward, with an enabled handler of any of these kinds.
template <class... Handlers>
SceneObject* NearestWith(SceneObject* object) {
    while (object && !(HandlerOn<Handlers>(*object) || ...)) object = object->Parent();
    return object;
}
