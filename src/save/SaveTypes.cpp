#include "save/SaveTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterSaveTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
