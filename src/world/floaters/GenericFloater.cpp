/*
 * Takes floaters from a pool and keeps them in _inFlight until they hand themselves back through
 * Recycle.
 */
#include "world/floaters/GenericFloater.h"

#include "framework/pools/ExtensionMethodsPoolManager.h"

GenericFloater::GenericFloater(Ref<SceneObject> floatersParent, Ref<CurrencyFloater> prefab)
    : _floatersParent(std::move(floatersParent)), _prefab(std::move(prefab)) {}

void GenericFloater::Emit(const FloaterEmission& emission) {
    const Ref<CurrencyFloater> floater = ExtensionMethodsPoolManager::GetPoolObject(_prefab, _floatersParent);
    if (!floater) return;
    floater->Recycle = [this](CurrencyFloater& instance) { Recycle(instance); };
    _inFlight.push_back(floater);
    floater->Emit(emission);
}

void GenericFloater::Recycle(CurrencyFloater& instance) {
    std::erase(_inFlight, &instance);
    ExtensionMethodsPoolManager::Recycle(&instance, _prefab);
}

void GenericFloater::Dispose() {
    // Each floater's Dispose calls back into Recycle, which erases from _inFlight. The loop
    // therefore runs over a list moved out beforehand, as erasing would invalidate its iterators.
    for (const Ref<CurrencyFloater>& floater : std::exchange(_inFlight, {})) {
        if (floater) floater->Dispose();
    }
}
