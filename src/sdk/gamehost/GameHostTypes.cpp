/*
 * Registers the two web request transports as types, so that the settings can name one, and adds
 * the backend client to the service catalog, with the update host service as required and the
 * plugins service listed only under after.
 */
#include "sdk/gamehost/GameHostTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/IPluginsService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/gamehost/GameHostClient.h"
#include "sdk/gamehost/GameHostCoreWebRequest.h"
#include "sdk/gamehost/GameHostEngineWebRequest.h"

using namespace Helvanta;
using namespace Helvanta::GameHost;

void RegisterGameHostTypes(TypeRegistry& types) {
    types.Add<GameHostEngineWebRequest>();
    types.Add<GameHostCoreWebRequest>();
    ServiceCatalog::Current().AddService<GameHostClient>(
        {.required = ServicesOf<IUpdateHostService>(), .after = ServicesOf<IPluginsService>()});
}
