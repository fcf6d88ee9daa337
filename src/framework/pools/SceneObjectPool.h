#pragma once

#include <vector>

#include "engine/scene/Component.h"

class IPoolObject;

// The instances of one template. It sits on the holder, whose children are the free ones.
class SceneObjectPool : public Component {
    REFLECTED(SceneObjectPool);

    // Makes the first instances: at least one.
    void Fill(const Ref<SceneObject>& original, int count, bool resize);
    // Free or taken.
    int InstanceCount() const { return static_cast<int>(_poolOfObjects.size()); }
    // Whether none of its instances, free or taken, is left.
    bool IsEmpty() const;

    Ref<SceneObject> Take(const Ref<SceneObject>& parent, bool autoActivate);
    // Whether one of its instances, free or taken, is that object or lies below it.
    bool HasInstanceUnder(const SceneObject& object) const;
    // Destroys the free instances, so that the pool holds only what is in use, and grows again on demand. Not
    // for a pool that may not grow.
    void Shrink();
    // Tells the components that were found on it when it was made; nothing for an object from elsewhere.
    void Notify(const SceneObject& instance, void (IPoolObject::*message)()) const;

private:
    struct Instance {
        Ref<SceneObject> object;
        std::vector<Ref<IPoolObject>> components;
    };

    Ref<SceneObject> AddInstance(const Ref<SceneObject>& parent);
    Ref<SceneObject> FirstFree() const;

    Ref<SceneObject> _template;
    bool _resize = true;
    std::vector<Instance> _poolOfObjects;
};
