/*
 * Registers the config node, the two services and the tester foldout of the business logic. The
 * start order is set here too, through the lists of services each one comes after.
 */
#include "sdk/businesslogic/BusinessLogicTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/ads/IAdvertisementsService.h"
#include "sdk/attribution/AttributionService.h"
#include "sdk/businesslogic/BusinessLogicService.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"
#include "sdk/purchases/InAppPurchasesService.h"
#include "sdk/tester/FoldoutRegistry.h"

using namespace Helvanta;

void RegisterBusinessLogicTypes(TypeRegistry& types) {
    types.Add<BusinessLogic::BusinessLogicConfigNode>();
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<BusinessLogic::IBusinessLogicService>({.failsCore = true});
    // OnInitialize looks these four up once and subscribes to them, so they have to be started
    // before it. It checks each for null, so none of them is indispensable.
    services.AddService<BusinessLogic::BusinessLogicService>(
        {.after = ServicesOf<Attribution::IAttributionService, Firebase::IFirebaseRemoteConfigService,
                             Purchases::IInAppPurchasesService, Advertisements::IAdvertisementsService>()});
    services.AddService<BusinessLogic::AttributionLogicService>(
        {.required = ServicesOf<>(), .after = ServicesOf<Attribution::IAttributionService>()});
    TesterGUI::FoldoutRegistry::Current().Add<BusinessLogic::BusinessLogicFoldout>();
}
