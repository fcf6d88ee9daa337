#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"

// Lookups in the scene. Those "in game" include inactive objects and those kept across scenes; a search that finds
// nothing gives an empty result.
namespace SceneObjectExtensions {

template <class T>
bool IsNull(const Ref<T>& object) {
    return !object;
}

// "Root/Child/This".
inline std::string GetFullName(const SceneObject& object) { return object.Path(); }
// At once, from the last to the first.
void DestroyAllChildren(SceneObject& parent);
inline bool ISceneLoaded(std::string_view name) { return Scene::IsLoaded(name); }

// The T on each of these objects that has one.
template <class T>
std::vector<Ref<T>> ComponentsOn(const std::vector<Ref<SceneObject>>& objects) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& object : objects) {
        if (T* component = object->RawComponent<T>()) found.emplace_back(component);
    }
    return found;
}

// These look at the direct children only.
template <class T>
std::vector<Ref<T>> GetComponentsInChildrenShallow(const SceneObject& parent) {
    return ComponentsOn<T>(parent.Children());
}
template <class T>
Ref<T> GetComponentInChildrenShallow(const SceneObject& parent) {
    const std::vector<Ref<T>> found = GetComponentsInChildrenShallow<T>(parent);
    return found.empty() ? nullptr : found.front();
}

template <class T>
Ref<T> FindObjectOfTypeInGame() {
    return Scene::FindFirst<T>(true);
}
// Without deepSearch only the roots themselves are looked at.
template <class T>
std::vector<Ref<T>> FindObjectsOfTypeInGame(bool deepSearch = true) {
    return deepSearch ? Scene::FindAll<T>(true) : ComponentsOn<T>(Scene::Roots());
}
std::vector<Ref<Component>> FindObjectsOfTypeInGame(const ClassType& type);
// By "Root/Child", below the first root of that name.
Ref<SceneObject> FindSceneObjectInGame(std::string_view path);

// One scene is loaded at a time; these find nothing for any other.
template <class T>
Ref<T> FindObjectOfTypeInScene(std::string_view scene) {
    return ISceneLoaded(scene) ? FindObjectOfTypeInGame<T>() : nullptr;
}
template <class T>
std::vector<Ref<T>> FindObjectsOfTypeInScene(std::string_view scene) {
    return ISceneLoaded(scene) ? FindObjectsOfTypeInGame<T>() : std::vector<Ref<T>>();
}

}  // namespace SceneObjectExtensions

// Objects that survive changes of scene and can be destroyed together.
namespace PersistentObjectRegistry {
// May hold objects that are gone.
const std::vector<Ref<SceneObject>>& PersistentObjects();
void MakePersistent(SceneObject& object);
void DestroyAll();
}  // namespace PersistentObjectRegistry

namespace PlacementExtensions {
// An empty parent leaves the object where it is.
void SetParentAndResetScale(SceneObject& object, const Ref<SceneObject>& parent);
// To the world's origin, unrotated and unscaled.
void ResetPlacement(SceneObject& object);
}  // namespace PlacementExtensions
