#include "tools/ToolsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterToolsTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
