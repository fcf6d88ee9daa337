#include "store/StoreTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterStoreTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
