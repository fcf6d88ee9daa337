#include "windows/WindowsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterWindowsTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
