/*
 * Makes the player data providers, their configuration and the container formatter known to the
 * type registry, then enters three services in the current service catalogue. Each service is
 * added together with the list of services it requires.
 */
#include "sdk/playfab/data/PlayerDataTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/data/IDataService.h"
#include "sdk/gamebackend/IGameBackendLoginService.h"
#include "sdk/playfab/PlayFabLoginService.h"
#include "sdk/playfab/data/DataManagerService.h"
#include "sdk/playfab/data/EntityFileProviders.h"
#include "sdk/playfab/data/PlayerDataProviders.h"

void RegisterPlayerDataTypes(TypeRegistry& types) {
    types.Add<Helvanta::PlayFab::PlayerDataPlayFabCompressedDataProvider>();
    types.Add<Helvanta::PlayFab::PlayerDataPlayFabDataProvider>();
    types.Add<Helvanta::PlayFab::PlayerDataPlayFabTagsCompressedDataProvider>();
    types.Add<Helvanta::PlayFab::PlayerDataPlayFabTagsCompressedDataConfig>();
    types.Add<Helvanta::PlayFab::PlayFabDataProvider>();
    types.Add<Helvanta::PlayFab::ConversionFromFilePlayFabDataProvider>();
    types.Add<Helvanta::Data::StringContainerToDictionaryProviderNoChunkFormatter>();
    using namespace Helvanta::PlayFabProfileService;
    // The catalogue comes from a static accessor, not from the argument, so the services go to
    // whichever catalogue is current when this function is called.
    Helvanta::ServiceCatalog& services = Helvanta::ServiceCatalog::Current();
    services.AddService<Helvanta::PlayFab::PlayFabDataService>(
        {.required = Helvanta::ServicesOf<Helvanta::PlayFab::PlayFabLoginService>()});
    services.AddService<DataManagerService>(
        {.required = Helvanta::ServicesOf<Helvanta::IUpdateHostService, Helvanta::Data::IDataService>()});
    // Needs the login service by its interface, on top of the two that DataManagerService
    // requires.
    services.AddService<DataMigrationService>(
        {.required = Helvanta::ServicesOf<Helvanta::IUpdateHostService, Helvanta::Data::IDataService,
                                          Helvanta::GameBackend::IGameBackendLoginService>()});
}
