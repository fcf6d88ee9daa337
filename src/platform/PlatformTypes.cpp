#include "platform/PlatformTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterPlatformTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
