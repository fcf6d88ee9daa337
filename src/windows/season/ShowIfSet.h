#pragma once

#include "engine/scene/SceneObject.h"

// The season pass's skins leave out different pieces of a row: whatever a template does not name is simply not there.
inline void ShowIfSet(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void ShowIfSet(const Ref<T>& component, bool shown) {
    if (component) component->Node().SetActive(shown);
}
