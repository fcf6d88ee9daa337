#include "sdk/firebase/FirebaseTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"
#include "sdk/firebase/FirebaseFoldouts.h"
#include "sdk/tester/FoldoutRegistry.h"

using namespace Helvanta;

void RegisterFirebaseTypes(TypeRegistry& types) {
    types.Add<Firebase::FirebaseCloudMessagingConfigNode>();
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<IFirebaseCrashlyticsService>({.failsCore = true});
    services.AddService<FirebaseCrashlyticsService>({.required = ServicesOf<>()});

    TesterGUI::FoldoutRegistry& foldouts = TesterGUI::FoldoutRegistry::Current();
    foldouts.Add<Firebase::FirebaseRemoteConfigFoldout>();
    foldouts.Add<Firebase::FirebaseCrashlyticsFoldout>();
    foldouts.Add<Firebase::FirebaseSDKFoldout>();
}
