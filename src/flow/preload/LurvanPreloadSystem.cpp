/*
 * Builds a pool of 30 objects from the asset that carries a LurvanCurrencyFloater component, when
 * PreloadCurrencyFloaters is called, and registers the system with reflection as an
 * APreloadSystem.
 */
#include "flow/preload/LurvanPreloadSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"
#include "world/assets/AssetContainer.h"
#include "world/floaters/LurvanCurrencyFloater.h"

namespace {
constexpr int FloaterCount = 30;
}  // namespace

DESCRIBE(LurvanPreloadSystem) { type.Base<APreloadSystem>(); }

void LurvanPreloadSystem::PreloadCurrencyFloaters() {
    ExtensionMethodsPoolManager::CreatePool(AssetContainer::GetAssetByComponentType<LurvanCurrencyFloater>(),
                                            FloaterCount);
}
