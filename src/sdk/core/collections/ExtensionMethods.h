#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

// Small operations on sequences and on the scene tree.
namespace Helvanta::ExtensionMethods {

class CyclicDependency : public std::runtime_error {
public:
    explicit CyclicDependency(const std::string& item)
        : runtime_error("Cyclic dependency found on item '" + item + "'") {}
};

// The items in their own order, except that each comes after those that `dependencies(item)` lists.
// Given a `nameOf`, a cycle throws CyclicDependency; otherwise it is cut where it closes.
template <class T, class Dependencies, class NameOf = std::nullptr_t>
std::vector<T> TopologicalSort(const std::vector<T>& source, Dependencies dependencies, NameOf nameOf = {}) {
    std::vector<T> sorted;
    std::vector<T> marked;
    const auto visit = [&](const auto& self, const T& item) -> void {
        if (std::ranges::find(marked, item) == marked.end()) {
            marked.push_back(item);
            for (const T& dependency : dependencies(item)) self(self, dependency);
            sorted.push_back(item);
        } else if constexpr (!std::is_null_pointer_v<NameOf>) {
            if (std::ranges::find(sorted, item) == sorted.end()) throw CyclicDependency(nameOf(item));
        }
    };
    for (const T& item : source) visit(visit, item);
    return sorted;
}

// The topmost T on each branch below the object.
template <class T>
std::vector<Ref<T>> GetFirstComponents(const SceneObject& parent) {
    std::vector<Ref<T>> found;
    for (const auto& child : parent.Children()) {
        if (const Ref<T> component = child->template GetComponent<T>()) {
            found.push_back(component);
        } else {
            std::ranges::copy(GetFirstComponents<T>(*child), std::back_inserter(found));
        }
    }
    return found;
}

}  // namespace Helvanta::ExtensionMethods
