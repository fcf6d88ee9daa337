#include "sdk/SdkTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"
#include "sdk/gameservices/GameServicesTypes.h"
#include "sdk/localization/LocalizationService.h"
#include "sdk/playfab/PlayFabTypes.h"
#include "sdk/time/TimeTypes.h"

using namespace Helvanta;

void RegisterSdkTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
    RegisterSdkCoreTypes(types);
    Helvanta::Localization::LocalizationService::Register();
    RegisterServerTimeTypes(types);
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<IFirebaseCrashlyticsService>({.failsCore = true});
    services.AddService<FirebaseCrashlyticsService>({.required = ServicesOf<>()});
    RegisterPlayFabTypes(types);
    RegisterGameServicesTypes(types);
}
