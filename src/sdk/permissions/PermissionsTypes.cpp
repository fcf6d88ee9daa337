#include "sdk/permissions/PermissionsTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/permissions/NativePermissionsService.h"

using namespace Helvanta;

void RegisterPermissionsTypes(TypeRegistry& types) {
    (void)types;
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<Native::Permissions::INativePermissionsService>();
    services.AddService<Native::Permissions::DesktopNativePermissionsService>({.required = ServicesOf<>()});
}
