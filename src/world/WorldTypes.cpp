#include "world/WorldTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "world/assets/AssetBundleSettings.h"
#include "world/assets/AssetLoadingSystem.h"

void RegisterWorldTypes(TypeRegistry& types) {
    types.Add<AssetLoadingSystem>();
    types.Add<AssetBundleSettings>();
}
