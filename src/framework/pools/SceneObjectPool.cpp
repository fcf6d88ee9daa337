#include "framework/pools/SceneObjectPool.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/Template.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"

DESCRIBE(SceneObjectPool) { type.Base<Component>(); }

void SceneObjectPool::Fill(const Ref<SceneObject>& original, int count, bool resize) {
    _template = original;
    _resize = resize;
    for (int i = 0; i < std::max(count, 1); ++i) {
        if (const Ref<SceneObject> instance = AddInstance(&Node())) instance->SetActive(false);
    }
}

Ref<SceneObject> SceneObjectPool::Take(const Ref<SceneObject>& parent, bool autoActivate) {
    // What is handed out needs its template as much as a copy made now does.
    if (_template) NotePrototypeUse(*_template);
    // Instances that were in use die with the scenery they were part of.
    std::erase_if(_poolOfObjects, [](const Instance& instance) { return !instance.object; });
    Ref<SceneObject> instance = FirstFree();
    if (instance) {
        if (parent) instance->SetParent(parent);
    } else if (_resize) {
        instance = AddInstance(parent ? parent : _poolOfObjects.empty() ? &Node() : _poolOfObjects[0].object->Parent());
    }
    if (instance && autoActivate) instance->SetActive(true);
    if (instance) Notify(*instance, &IPoolObject::OnPreEnable);
    return instance;
}

bool SceneObjectPool::HasInstanceUnder(const SceneObject& object) const {
    return std::ranges::any_of(_poolOfObjects, [&](const Instance& instance) {
        return instance.object && instance.object->IsChildOf(object);
    });
}

bool SceneObjectPool::IsEmpty() const {
    return std::ranges::none_of(_poolOfObjects, [](const Instance& instance) { return bool(instance.object); });
}

void SceneObjectPool::Shrink() {
    // A pool that may not grow keeps what it was filled with.
    if (!_resize) return;
    // Out of the list at once: a destroyed object lasts until the end of the frame, and must not be handed out.
    std::erase_if(_poolOfObjects, [&](const Instance& instance) {
        if (!instance.object) return true;
        if (instance.object->RawParent() != &Node()) return false;
        instance.object->Destroy();
        return true;
    });
}

void SceneObjectPool::Notify(const SceneObject& object, void (IPoolObject::*message)()) const {
    const auto instance = std::ranges::find(_poolOfObjects, &object, [](const Instance& i) { return i.object.Get(); });
    if (instance == _poolOfObjects.end()) return;
    // A copy, as a component may take from this pool.
    for (const Ref<IPoolObject>& component : std::vector(instance->components)) {
        if (component) (*component.*message)();
    }
}

Ref<SceneObject> SceneObjectPool::AddInstance(const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = CloneAsleep(*_template);
    _poolOfObjects.push_back({object, object->GetComponentsInChildren<IPoolObject>(true)});
    object->SetParent(parent);
    return object;
}

Ref<SceneObject> SceneObjectPool::FirstFree() const {
    for (const Instance& instance : _poolOfObjects) {
        if (instance.object->RawParent() == &Node()) return instance.object;
    }
    return {};
}
