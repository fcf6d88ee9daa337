#include "config/ConfigTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterConfigTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
