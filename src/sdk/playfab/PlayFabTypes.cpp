/*
 * Registers the two PlayFab login controllers with the type registry and the PlayFab services with
 * the current service catalogue. Each service is added together with the list of service types it
 * requires.
 */
#include "sdk/playfab/PlayFabTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/data/IDataService.h"
#include "sdk/gamebackend/IGameBackendLoginService.h"
#include "sdk/playfab/DeviceIdPlayFabLoginController.h"
#include "sdk/playfab/GameServicesPlayFabLoginController.h"
#include "sdk/playfab/PlayFabLoginService.h"
#include "sdk/playfab/PlayFabPlayerProfile.h"
#include "sdk/playfab/leaderboard/PlayFabLeaderboardService.h"

using namespace Helvanta;
using namespace Helvanta::PlayFab;

void RegisterPlayFabTypes(TypeRegistry& types) {
    types.Add<DeviceIdPlayFabLoginController>();
    types.Add<GameServicesPlayFabLoginController>();
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<GameBackend::IGameBackendLoginService>();
    services.AddService<PlayFabLoginService>({.required = ServicesOf<IUpdateHostService, Data::IDataService>()});
    // The profile service fetches the local player's profile after a login, so besides the two
    // services the others require it also needs the login contract added above.
    services.AddService<PlayFabProfileService::PlayFabPlayerProfile>(
        {.required = ServicesOf<IUpdateHostService, Data::IDataService, GameBackend::IGameBackendLoginService>()});
    services.AddService<PlayFabLeaderboard::PlayFabLeaderboardService>(
        {.required = ServicesOf<IUpdateHostService, Data::IDataService>()});
}
