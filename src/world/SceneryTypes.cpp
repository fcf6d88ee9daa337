#include "world/SceneryTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "world/quality/GameQualitySettings.h"
#include "world/quality/QualitySystem.h"

void RegisterSceneryTypes(TypeRegistry& types) {
    types.Add<GameQualitySettings>();
    types.Add<QualitySystem>();
}
