#include "backend/BackendTypes.h"

#include "backend/plugins/PluginManagerFacade.h"
#include "backend/plugins/SupportSettings.h"
#include "backend/time/BrintWebRequestTimeRequest.h"
#include "backend/time/TimeSystem.h"
#include "engine/core/reflection/TypeRegistry.h"

void RegisterBackendTypes(TypeRegistry& types) {
    types.Add<PluginManagerFacade>();
    types.Add<SupportSettings>();
    types.Add<TimeSystem>();
    types.Add<BrintWebRequestTimeRequest>();
}
