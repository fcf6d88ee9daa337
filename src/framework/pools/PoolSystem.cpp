/*
 * Keeps one pool per template and sorts the pools' holders under two persistent parents, a
 * disabled canvas for interface templates and a plain object for the rest. GetPoolObject makes a
 * missing pool and takes an instance from it; Recycle sends the instance back by moving it under
 * the holder, which is what marks it as free. Map entries can outlast the templates and pools that
 * their Refs point to, so both are tested before use.
 */
#include "framework/pools/PoolSystem.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/extensions/SceneObjectExtensions.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"

namespace {
constexpr int PooledCanvasLayer = 10;
}

DESCRIBE(PoolSystem) { type.Base<GameSystem>(); }

namespace {

// Counts all descendants: a holder with two free instances of three objects each adds 1 + 2 * 3 =
// 7.
int CountBelow(const SceneObject& parent) {
    int count = 0;
    for (const Ref<SceneObject>& child : parent.Children()) count += 1 + CountBelow(*child);
    return count;
}

}  // namespace

void PoolSystem::AwakeSystem() { CreateParents(); }

// Also on first use, which may come from a system that wakes before this one.
void PoolSystem::CreateParents() {
    if (!_canvasParent) {
        _canvasParent = SceneObject::Create("PooledObjectsCanvas");
        _canvasParent->SetLayer(PooledCanvasLayer);
        RectTransform::Of(*_canvasParent);
        _canvasParent->AddComponent<Canvas>()->SetEnabled(false);
        PersistentObjectRegistry::MakePersistent(*_canvasParent);
    }
    if (!_mainParent) {
        _mainParent = SceneObject::Create("PooledObjects");
        PersistentObjectRegistry::MakePersistent(*_mainParent);
    }
}

void PoolSystem::CreatePool(const Ref<SceneObject>& original, int initialCount, bool resize) {
    if (!original || FindPool(original)) return;
    // A template that is let go of is built anew as another prototype, with a pool of its own: the old one goes once
    // nothing of it is left.
    std::erase_if(_pools, [](const auto& entry) {
        const auto& [gone, pool] = entry;
        // An entry stays while its template lives or an instance is left, since Recycle still
        // needs the pool to notify and destroy that instance.
        if (gone || (pool && !pool->IsEmpty())) return false;
        if (pool) pool->Node().Destroy();
        return true;
    });
    CreateParents();
    const bool isInterface = RectTransform::On(*original) != nullptr;
    const Ref<SceneObject> holder = SceneObject::Create(original->Name(), isInterface ? _canvasParent : _mainParent);
    if (isInterface) RectTransform::Of(*holder);
    // This also replaces an entry whose pool has been destroyed, for which FindPool gives an empty
    // Ref.
    const Ref<SceneObjectPool> pool = _pools[original] = holder->AddComponent<SceneObjectPool>();
    pool->Fill(original, initialCount, resize);
}

void PoolSystem::RemovePool(const Ref<SceneObject>& original) {
    if (const Ref<SceneObjectPool> pool = FindPool(original)) pool->Node().Destroy();
    // Erased at once, so that the next use of the template starts a new pool.
    _pools.erase(original);
}

Ref<SceneObjectPool> PoolSystem::FindPool(const Ref<SceneObject>& original) const {
    const auto found = _pools.find(original);
    return found == _pools.end() ? nullptr : found->second;
}

Ref<SceneObjectPool> PoolSystem::GetPoolFor(const Ref<SceneObject>& original) {
    // The count and resize flag matter on first use only; CreatePool leaves an existing pool as it
    // is.
    CreatePool(original, 1, true);
    return FindPool(original);
}

Ref<SceneObject> PoolSystem::GetPoolObject(const Ref<SceneObject>& original, const Ref<SceneObject>& parent,
                                           bool autoActivate) {
    return original ? GetPoolFor(original)->Take(parent, autoActivate) : nullptr;
}

void PoolSystem::Recycle(SceneObject& instance, const Ref<SceneObject>& original) {
    const Ref<SceneObjectPool> pool = FindPool(original);
    if (pool) pool->Notify(instance, &IPoolObject::OnPreDisable);
    instance.SetActive(false);
    // Nobody can ask for a copy of a template that is gone.
    if (pool && !original) return instance.Destroy();
    if (pool) return instance.SetParent(&pool->Node());
    // With no pool left, a template that was once given only leaves the instance deactivated where
    // it is; one that was never given is the caller's error.
    const bool neverGiven = original.GetLife().Id() == 0;
    if (neverGiven) throw std::invalid_argument("The template is required to find the pool of " + instance.Path());
}

std::vector<Ref<SceneObject>> PoolSystem::TemplatesUsedUnder(const SceneObject& object) const {
    std::vector<Ref<SceneObject>> templates;
    for (const auto& [original, pool] : _pools) {
        if (pool && pool->HasInstanceUnder(object)) templates.push_back(original);
    }
    return templates;
}

void PoolSystem::Shrink(const Ref<SceneObject>& original) {
    if (const Ref<SceneObjectPool> pool = FindPool(original)) pool->Shrink();
}

int PoolSystem::IdleObjectCount() const {
    return (_mainParent ? CountBelow(*_mainParent) : 0) + (_canvasParent ? CountBelow(*_canvasParent) : 0);
}
