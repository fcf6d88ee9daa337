#include "ui/UiTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterUiTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
