#include "config/ConfigTypes.h"

#include "config/DebugSettings.h"
#include "engine/core/reflection/TypeRegistry.h"

void RegisterConfigTypes(TypeRegistry& types) { types.Add<DebugSettings>(); }
