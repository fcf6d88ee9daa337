#include "platform/PlatformTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "platform/ads/BillboardNetwork.h"

void RegisterPlatformTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
    types.Add<BillboardPlacement>();
}
