/*
 * Describes the purchases service to reflection and adds it to the service catalog.
 */
#include "sdk/purchases/InAppPurchasesService.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"

namespace Helvanta::Purchases {

DESCRIBE(InAppPurchasesService) { type.Base<CoreService>(); }

}  // namespace Helvanta::Purchases

void RegisterPurchasesTypes(TypeRegistry&) {
    // IUpdateHostService is declared as required. The type registry passed in is not needed, as
    // only the catalog is filled.
    Helvanta::ServiceCatalog::Current().AddService<Helvanta::Purchases::InAppPurchasesService>(
        {.required = Helvanta::ServicesOf<Helvanta::IUpdateHostService>()});
}
