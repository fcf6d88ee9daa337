#include "world/WorldTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterWorldTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
