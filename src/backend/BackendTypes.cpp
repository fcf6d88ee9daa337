#include "backend/BackendTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterBackendTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
