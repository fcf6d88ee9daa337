#include "tools/ToolsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "tools/DebugConsoleSettings.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "tools/console/DeveloperConsole.h"

void RegisterToolsTypes(TypeRegistry& types) {
    types.Add<DebugConsoleSettings>();
    types.Add<CommonCheatsScript>();
    types.Add<DeveloperConsole>();
}
