/*
 * Registers the consent and advertising identifier types with reflection, then adds the two
 * services and their contracts to the current catalog.
 */
#include "sdk/privacy/PrivacyTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/privacy/AdvertisingIdService.h"
#include "sdk/privacy/ConsentDialogPlatform.h"
#include "sdk/privacy/ConsentService.h"

using namespace Helvanta;

void RegisterPrivacyTypes(TypeRegistry& types) {
    types.Add<Privacy::ConsentConfigNode>();
    types.Add<Privacy::AdvertisingIdentifierConsentView>();
    types.Add<Privacy::Usercentrics::UsercentricsConfigNode>();
    // The configuration refers to views by class name, so a view has to be a known type to be
    // created.
    types.Add<Privacy::Usercentrics::UsercentricsConsentView>();
    types.Add<Privacy::Usercentrics::ConsentDialogPlatform>();
    types.Add<AdvertisingId::AdvertisingIdConfigNode>();

    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<AdvertisingId::IAdvertisingIdService>();
    services.AddService<AdvertisingId::LocalAdvertisingIdService>({.required = ServicesOf<>()});
    services.AddContract<Privacy::IConsentService>();
    // Requires no service: the advertising identifier service is looked up on use, and its absence
    // is handled.
    services.AddService<Privacy::ConsentService>({.required = ServicesOf<>()});
}
