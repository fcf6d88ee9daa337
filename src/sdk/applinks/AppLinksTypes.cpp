/*
 * Adds the app links contract and its desktop implementation, which requires no other service, to
 * the current service catalog, leaving the type registry untouched.
 */
#include "sdk/applinks/AppLinksTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/applinks/AppLinksService.h"
#include "sdk/core/services/ServiceCatalog.h"

using namespace Helvanta;

void RegisterAppLinksTypes(TypeRegistry& types) {
    (void)types;
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<AppLinks::IAppLinksService>();
    services.AddService<AppLinks::DesktopAppLinksService>({.required = ServicesOf<>()});
}
