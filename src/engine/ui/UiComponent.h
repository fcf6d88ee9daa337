#pragma once

#include "engine/scene/Component.h"

class RectTransform;

// The object's component of exactly this class; several times faster than a search that allows derived ones.
template <class T>
T* ExactComponent(const SceneObject& object) {
    const ClassType* wanted = &T::StaticType();
    for (const auto& component : object.Components()) {
        if (&component->GetType() == wanted) return static_cast<T*>(component.get());
    }
    return nullptr;
}

// A component that lives in a rectangle. Its object gets one that fills the
// parent if the template gave it none.
class UiComponent : public Component {
    REFLECTED(UiComponent);

    RectTransform& GetRectTransform() const;

private:
    mutable RectTransform* _rectTransform = nullptr;
};
