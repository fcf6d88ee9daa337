/*
 * Finds and destroys scene objects, tracks those kept across scenes, and sets parents and
 * placement. MakePersistent adds to one list held by the engine, and DestroyAll empties it.
 * Nothing here drops the entry of an object destroyed in another way, so readers of the list must
 * check each reference.
 */
#include "framework/extensions/SceneObjectExtensions.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Type.h"

namespace {
struct PersistentList {
    std::vector<Ref<SceneObject>> objects;
};
}  // namespace

void SceneObjectExtensions::DestroyAllChildren(SceneObject& parent) {
    const std::vector<Ref<SceneObject>> children = parent.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // Destroying a later sibling may have taken this child along, which leaves its reference
        // empty.
        if (*child) (*child)->DestroyImmediate();
    }
}

std::vector<Ref<Component>> SceneObjectExtensions::FindObjectsOfTypeInGame(const ClassType& type) {
    std::vector<Ref<Component>> found = Scene::FindAll<Component>(true);
    std::erase_if(found, [&](const Ref<Component>& component) { return !component->GetType().DerivesFrom(type); });
    return found;
}

Ref<SceneObject> SceneObjectExtensions::FindSceneObjectInGame(std::string_view path) {
    const std::vector<std::string> names = Strings::Split(path, '/', Strings::Empty::Remove);
    if (names.empty()) return {};
    for (const Ref<SceneObject>& root : Scene::Roots()) {
        if (root->Name() != names.front()) continue;
        // The first root with the right name decides, even if the rest isn't found below it. For
        // "A/B/C", root A is asked for "B/C".
        return names.size() == 1 ? root : root->Find(Strings::Join("/", std::span(names).subspan(1)));
    }
    return {};
}

const std::vector<Ref<SceneObject>>& PersistentObjectRegistry::PersistentObjects() {
    return Engine::Get<PersistentList>().objects;
}

void PersistentObjectRegistry::MakePersistent(SceneObject& object) {
    object.KeepAcrossScenes();
    Engine::Get<PersistentList>().objects.emplace_back(&object);
}

void PersistentObjectRegistry::DestroyAll() {
    // The list is emptied before the first Destroy, so an object registered during the loop lands
    // in the new list and isn't destroyed by this call.
    for (const Ref<SceneObject>& object : std::exchange(Engine::Get<PersistentList>().objects, {})) {
        if (object) object->Destroy();
    }
}

void PlacementExtensions::SetParentAndResetScale(SceneObject& object, const Ref<SceneObject>& parent) {
    if (parent) object.SetParent(parent);
    object.SetLocalScale(Vector3(1));
}

void PlacementExtensions::ResetPlacement(SceneObject& object) {
    object.SetPosition(Vector3(0));
    object.SetLocalEulerAngles(Vector3(0));
    object.SetLocalScale(Vector3(1));
}
