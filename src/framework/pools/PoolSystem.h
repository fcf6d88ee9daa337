#pragma once

#include <map>

#include "framework/pools/SceneObjectPool.h"
#include "framework/systems/GameSystem.h"

// Owns the pools, which last across scenes. Callers use ExtensionMethodsPoolManager.
class PoolSystem : public GameSystem {
    REFLECTED(PoolSystem);

    void AwakeSystem() override;
    int RemoveOrder() const override { return -999; }

    void CreatePool(const Ref<SceneObject>& original, int initialCount, bool resize);
    void RemovePool(const Ref<SceneObject>& original);
    Ref<SceneObjectPool> FindPool(const Ref<SceneObject>& original) const;
    // Creates the pool, with one instance, if there is none.
    Ref<SceneObjectPool> GetPoolFor(const Ref<SceneObject>& original);

    Ref<SceneObject> GetPoolObject(const Ref<SceneObject>& original, const Ref<SceneObject>& parent, bool autoActivate);
    void Recycle(SceneObject& instance, const Ref<SceneObject>& original);
    // The templates whose pools handed out that object or something below it.
    std::vector<Ref<SceneObject>> TemplatesUsedUnder(const SceneObject& object) const;
    void Shrink(const Ref<SceneObject>& original);

    // The scene objects that wait in the pools, their holders included. A pool grows only while all of it is taken.
    int IdleObjectCount() const;

private:
    void CreateParents();

    Ref<SceneObject> _canvasParent;
    Ref<SceneObject> _mainParent;
    std::map<Ref<SceneObject>, Ref<SceneObjectPool>> _pools;
};
