#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Template.h"
#include "sdk/core/collections/ObjectPool.h"

namespace Helvanta {

// Components of one class, all on a root object of the pool's own.
template <class T>
class ComponentObjectPool : public ObjectPool<T, Ref<T>> {
public:
    ComponentObjectPool()
        : ObjectPool<T, Ref<T>>([root = SceneObject::Create(T::StaticType().Name() +
                                                            "Root")] { return root->template AddComponent<T>(); },
                                [](T& component) { component.DestroyComponent(); }) {}
};

// The untyped part of PrefabObjectPool. Each gives an empty Ref after reporting to Exceptions::Throw.
namespace PrefabChecks {

Ref<SceneObject> Load(const std::string& resourcePath);
Ref<SceneObject> Require(const Ref<SceneObject>& prefab, const ClassType& component);

}  // namespace PrefabChecks

// Instances of a template, handed out as their T. The pool neither activates nor deactivates them.
template <class T = SceneObject>
class PrefabObjectPool : public BaseObjectPool<Ref<T>> {
public:
    explicit PrefabObjectPool(const Ref<SceneObject>& prefab, Ref<SceneObject> parent = {})
        : _prefab(PrefabChecks::Require(prefab, T::StaticType())), _parent(std::move(parent)) {}
    explicit PrefabObjectPool(const std::string& resourcePath, Ref<SceneObject> parent = {})
        : PrefabObjectPool(PrefabChecks::Load(resourcePath), std::move(parent)) {}

    Event<Ref<T>> ObjectCreated;
    Event<Ref<T>> WillDestroyObject;
    Event<Ref<T>> ObjectTaken;
    Event<Ref<T>> ObjectReturned;

private:
    Ref<T> CreateElement() override {
        const Ref<SceneObject> instance = Clone(*_prefab, _parent);
        Ref<T> element;
        if constexpr (std::is_same_v<T, SceneObject>) {
            element = instance;
        } else {
            element = instance->GetComponent<T>();
        }
        ObjectCreated(element);
        return element;
    }

    void DestroyElement(const Ref<T>& element) override {
        WillDestroyObject(element);
        if constexpr (std::is_same_v<T, SceneObject>) {
            element->Destroy();
        } else {
            element->Node().Destroy();
        }
    }

    void OnObjectTaken(const Ref<T>& element) override { ObjectTaken(element); }
    void OnObjectReturned(const Ref<T>& element) override { ObjectReturned(element); }

    Ref<SceneObject> _prefab;
    Ref<SceneObject> _parent;
};

}  // namespace Helvanta
