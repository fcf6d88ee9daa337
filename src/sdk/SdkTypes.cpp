#include "sdk/SdkTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterSdkTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
