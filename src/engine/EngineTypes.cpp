#include "engine/EngineTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterEngineTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
