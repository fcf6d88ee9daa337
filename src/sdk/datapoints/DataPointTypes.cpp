/*
 * Makes the data-point settings, providers and aliasing service known to the type registry, and
 * adds the data-point service to the catalog with the services it depends on.
 */
#include "sdk/datapoints/DataPointTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/data/DataService.h"
#include "sdk/datapoints/CachedDataPointDataProvider.h"
#include "sdk/datapoints/DataPointConfigNode.h"
#include "sdk/datapoints/DataPointService.h"
#include "sdk/datapoints/GameServicesDataPointAliasingService.h"
#include "sdk/gamehost/GameHostClient.h"

using namespace Helvanta;
using namespace Helvanta::DataPoints;

void RegisterDataPointTypes(TypeRegistry& types) {
    types.Add<Configuration::DataPointConfigNode>();
    // Found under the names that older configuration files give it.
    types.Add<Configuration::AliasingServiceDefinition>();
    types.Add<DataPointDataProvider>();
    types.Add<CachedDataPointDataProvider>();
    types.Add<Aliasing::GameServicesDataPointAliasingService>();
    // DataPointService takes the backend from Core when it initializes and asks the data service
    // at each container lookup, hence both are required.
    ServiceCatalog::Current().AddService<DataPointService>(
        {.required = ServicesOf<GameHost::GameHostClient, Data::IDataService>()});
}
