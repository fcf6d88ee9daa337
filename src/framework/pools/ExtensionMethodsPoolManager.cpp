/*
 * Gives callers free functions for pooling and forwards them to the PoolSystem, looked up through
 * Systems at each call. Without a system, the calls that test for one do nothing or return an
 * empty result.
 */
#include "framework/pools/ExtensionMethodsPoolManager.h"

#include "framework/pools/PoolSystem.h"
#include "framework/systems/Systems.h"

namespace ExtensionMethodsPoolManager {

// A second call for the same template changes neither its count nor its resize setting.
void CreatePool(const PoolArgument& original, int initialCount, bool resize) {
    if (const auto pools = Systems::Get<PoolSystem>()) pools->CreatePool(original.object, initialCount, resize);
}

void RemovePool(const PoolArgument& original) {
    if (const auto pools = Systems::Find<PoolSystem>()) pools->RemovePool(original.object);
}

Ref<SceneObject> GetPoolObject(const Ref<SceneObject>& original, const Ref<SceneObject>& parent, bool autoActivate) {
    const auto pools = Systems::Get<PoolSystem>();
    return pools ? pools->GetPoolObject(original, parent, autoActivate) : nullptr;
}

void Recycle(const PoolArgument& instance, const PoolArgument& original) {
    if (!instance.object || Systems::ApplicationIsQuitting()) return;
    // Dereferenced without a test, so the check for quitting has to come first.
    Systems::Get<PoolSystem>()->Recycle(*instance.object, original.object);
}

std::vector<Ref<SceneObject>> TemplatesUsedUnder(const SceneObject& object) {
    const auto pools = Systems::Find<PoolSystem>();
    return pools ? pools->TemplatesUsedUnder(object) : std::vector<Ref<SceneObject>>{};
}

void Shrink(const PoolArgument& original) {
    if (const auto pools = Systems::Find<PoolSystem>()) pools->Shrink(original.object);
}

}  // namespace ExtensionMethodsPoolManager
