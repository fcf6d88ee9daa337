/*
 * Makes the cloud save known to the engine: its two settings nodes and two data providers go to
 * the type registry, its service contract and the Android service behind it to the service
 * catalog.
 */
#include "sdk/cloudsave/CloudSaveTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/cloudsave/AndroidCloudSaveService.h"
#include "sdk/cloudsave/CloudSaveDataProvider.h"
#include "sdk/cloudsave/CloudSaveUtility.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/gameservices/IGameServicesService.h"

using namespace Helvanta;

void RegisterCloudSaveTypes(TypeRegistry& types) {
    types.Add<CloudSave::CloudSaveConfigNode>();
    types.Add<CloudDataProvider::CloudDataProviderConfigNode>();
    types.Add<CloudDataProvider::CloudSaveDataProvider>();
    types.Add<CloudDataProvider::DummyReadOnlyProvider>();
    ServiceCatalog& services = ServiceCatalog::Current();
    // Runs only when the configuration names it.
    services.AddContract<CloudSaveInterface::ICloudSaveService>({.typeKey = "cloudSaveServiceType"});
    // The game services stand under after and not under required, which is empty.
    services.AddService<CloudSave::Android::AndroidCloudSaveService>(
        {.required = ServicesOf<>(), .after = ServicesOf<GameServices::IGameServicesService>()});
}
