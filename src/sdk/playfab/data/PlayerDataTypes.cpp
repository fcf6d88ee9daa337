#include "sdk/playfab/data/PlayerDataTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/data/IDataService.h"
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
    Helvanta::ServiceCatalog& services = Helvanta::ServiceCatalog::Current();
    services.AddService<Helvanta::PlayFab::PlayFabDataService>();
    services.AddService<DataManagerService>({.required = Helvanta::ServicesOf<Helvanta::Data::IDataService>()});
    services.AddService<DataMigrationService>(
        {.after = Helvanta::ServicesOf<Helvanta::PlayFab::PlayFabLoginService, DataManagerService>()});
}
