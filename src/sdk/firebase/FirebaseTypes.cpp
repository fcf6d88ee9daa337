#include "sdk/firebase/FirebaseTypes.h"

#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"

using namespace Helvanta;

void RegisterFirebaseTypes(TypeRegistry&) {
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<IFirebaseCrashlyticsService>({.failsCore = true});
    services.AddService<FirebaseCrashlyticsService>({.required = ServicesOf<>()});
}
