#pragma once

#include "engine/scene/Template.h"

// For components of pooled instances that need to reset themselves.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // Once it has been handed out, placed and, if asked for, activated.
    virtual void OnPreEnable() = 0;
    // When it is returned, while it is still active.
    virtual void OnPreDisable() = 0;
};

// The object that a pool call is about, given as itself, as one of its components, or as a Template.
class PoolArgument {
public:
    PoolArgument(std::nullptr_t) {}
    PoolArgument(SceneObject& given) : object(&given) {}
    PoolArgument(const Component* given) : object(given ? &given->Node() : nullptr) {}
    PoolArgument(const Ref<SceneObject>& given) : object(given) {}
    template <std::derived_from<Component> T>
    PoolArgument(const Ref<T>& given) : PoolArgument(given.Get()) {}
    template <class T>
    PoolArgument(const Template<T>& given) : PoolArgument(given.Get()) {}

    Ref<SceneObject> object;
};

// Reuses the instances of a template; there is one pool per template. An instance counts as free for as long as it
// sits under its pool, so one that is taken without a parent must be moved away before the next is taken.
namespace ExtensionMethodsPoolManager {

// Fills a pool ahead of its use. Does nothing if the template is missing or has one.
void CreatePool(const PoolArgument& original, int initialCount = 1, bool resize = true);
// Destroys the free instances; those in use are left alone.
void RemovePool(const PoolArgument& original);

// Empty for a missing template, and when a pool that may not grow has run out.
Ref<SceneObject> GetPoolObject(const Ref<SceneObject>& original, const Ref<SceneObject>& parent = {},
                               bool autoActivate = true);
template <std::derived_from<Component> T>
Ref<T> GetPoolObject(const Ref<T>& original, const Ref<SceneObject>& parent = {}, bool autoActivate = true) {
    const Ref<SceneObject> instance = GetPoolObject(PoolArgument(original).object, parent, autoActivate);
    return instance ? instance->GetComponent<T>() : nullptr;
}
template <class T>
Ref<T> GetPoolObject(const Template<T>& original, const Ref<SceneObject>& parent = {}, bool autoActivate = true) {
    return GetPoolObject(original.Get(), parent, autoActivate);
}

// Deactivates the instance and frees it. Does nothing for one that is gone, or while the app is quitting.
void Recycle(const PoolArgument& instance, const PoolArgument& original);

// The templates whose pools handed out that object or something below it: what to shrink once it has gone back.
std::vector<Ref<SceneObject>> TemplatesUsedUnder(const SceneObject& object);
// Destroys the free instances of that template's pool, so that it keeps only those in use.
void Shrink(const PoolArgument& original);

}  // namespace ExtensionMethodsPoolManager
