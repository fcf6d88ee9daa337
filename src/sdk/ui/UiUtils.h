#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Helvanta::UI::Utils {

// The nearest T above the component's object; its own object is not looked at. Null at the top.
template <class T>
Ref<T> GetComponentInParentExcludingSelf(const Component& component) {
    const SceneObject* parent = component.Node().RawParent();
    return parent ? parent->GetComponentInParent<T>() : nullptr;
}

// Exchanges two entries; does nothing unless both indices lie inside the list.
template <class T>
void Swap(std::vector<T>& list, int indexA, int indexB) {
    const auto inside = [&](int index) { return index >= 0 && index < static_cast<int>(list.size()); };
    if (!inside(indexA) || !inside(indexB)) return;
    std::swap(list[indexA], list[indexB]);
}

}  // namespace Helvanta::UI::Utils
