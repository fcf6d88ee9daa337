#include "economy/EconomyTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterEconomyTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
