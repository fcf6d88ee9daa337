#include "sdk/SdkTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/ads/AdsTypes.h"
#include "sdk/applinks/AppLinksTypes.h"
#include "sdk/attribution/AttributionTypes.h"
#include "sdk/businesslogic/BusinessLogicTypes.h"
#include "sdk/cloudsave/CloudSaveTypes.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/crosspromo/CrossPromoTypes.h"
#include "sdk/crosspromo/view/CrossPromoViewTypes.h"
#include "sdk/data/DataTypes.h"
#include "sdk/datapoints/DataPointTypes.h"
#include "sdk/effects/EffectsTypes.h"
#include "sdk/firebase/FirebaseTypes.h"
#include "sdk/gamehost/GameHostTypes.h"
#include "sdk/gameservices/GameServicesTypes.h"
#include "sdk/localization/LocalizationService.h"
#include "sdk/permissions/PermissionsTypes.h"
#include "sdk/playfab/PlayFabTypes.h"
#include "sdk/playfab/data/PlayerDataTypes.h"
#include "sdk/plugins/ZyvikPluginsService.h"
#include "sdk/privacy/PrivacyTypes.h"
#include "sdk/purchases/InAppPurchasesService.h"
#include "sdk/time/TimeTypes.h"
#include "sdk/ui/UITypes.h"

void RegisterSdkTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
    RegisterSdkCoreTypes(types);
    RegisterSdkDataTypes(types);
    Helvanta::Localization::LocalizationService::Register();
    RegisterServerTimeTypes(types);
    RegisterGameHostTypes(types);
    RegisterDataPointTypes(types);
    RegisterCloudSaveTypes(types);
    RegisterPrivacyTypes(types);
    RegisterAppLinksTypes(types);
    RegisterPermissionsTypes(types);
    RegisterFirebaseTypes(types);
    RegisterAttributionTypes(types);
    RegisterPurchasesTypes(types);
    RegisterBusinessLogicTypes(types);
    RegisterPlayFabTypes(types);
    RegisterPlayerDataTypes(types);
    RegisterGameServicesTypes(types);
    Helvanta::ZyvikPlugins::RegisterPluginsTypes(types);
    RegisterSdkAdsTypes(types);
    RegisterCrossPromoTypes(types);
    RegisterSdkUiTypes(types);
    RegisterSdkEffectsTypes(types);
    RegisterCrossPromoViewTypes(types);
}
