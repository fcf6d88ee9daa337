/*
 * Adds the AppsFlyer config node to the type registry, and the attribution contract with its
 * AppsFlyer implementation to the current service catalog.
 */
#include "sdk/attribution/AttributionTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/attribution/AppsFlyerService.h"
#include "sdk/core/info/ApplicationMetadataService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "sdk/firebase/FirebaseService.h"
#include "sdk/privacy/AdvertisingIdService.h"
#include "sdk/privacy/Consent.h"

using namespace Helvanta;

void RegisterAttributionTypes(TypeRegistry& types) {
    types.Add<Attribution::AppsFlyer::AppsFlyerConfigNode>();
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<Attribution::IAttributionService>({.failsCore = true});
    // The Firebase services are listed under after and not under required, which fits
    // AppsFlyerService: it checks both for null and starts without them.
    services.AddService<Attribution::AppsFlyer::AppsFlyerService>(
        {.required =
             ServicesOf<Privacy::IConsentService, AdvertisingId::IAdvertisingIdService, IApplicationMetadataService>(),
         .after = ServicesOf<Firebase::IFirebaseService, Firebase::IFirebaseMessagingService>()});
}
