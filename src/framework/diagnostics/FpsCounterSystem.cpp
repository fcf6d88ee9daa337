/*
 * Takes the meter from the pool on the first toggle, even one that hides it, and afterwards only
 * switches that instance on or off.
 */
#include "framework/diagnostics/FpsCounterSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/pools/ExtensionMethodsPoolManager.h"

DESCRIBE(FpsCounterSystem) { type.Base<GameSystem>().Field("template", &FpsCounterSystem::_template); }

void FpsCounterSystem::ToggleFpsCounter(bool enabled) {
    if (!_instance) _instance = ExtensionMethodsPoolManager::GetPoolObject(_template);
    _instance->Node().SetParent(nullptr);
    _instance->Node().SetActive(enabled);
}
