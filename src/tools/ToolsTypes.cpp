#include "tools/ToolsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "tools/DebugConsoleSettings.h"

void RegisterToolsTypes(TypeRegistry& types) { types.Add<DebugConsoleSettings>(); }
