#include "framework/FrameworkTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterFrameworkTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
