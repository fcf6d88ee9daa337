#include "flow/preload/LurvanPreloadSystem.h"

#include "engine/core/reflection/Describe.h"

namespace {
constexpr const char* FloaterTemplate = "world/LurvanCurrencyFloater";
constexpr int FloaterCount = 30;
}  // namespace

DESCRIBE(LurvanPreloadSystem) { type.Base<APreloadSystem>(); }

void LurvanPreloadSystem::PreloadCurrencyFloaters() { PreloadTemplate(FloaterTemplate, FloaterCount); }
