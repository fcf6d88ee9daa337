/*
 * Makes the Firebase classes known to the program in one call: types go into the caller's
 * registry, contracts and their services into the current service catalog, and tester panels into
 * the foldout registry. ServiceFirebaseRemoteConfig is added as a plain type because
 * FirebaseRemoteConfigWrapper looks for a type that inherits its interface, whereas a service is
 * added to the catalog with the contracts it requires.
 */
#include "sdk/firebase/FirebaseTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/core/services/ServiceCatalog.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/firebase/FirebaseCrashlyticsService.h"
#include "sdk/firebase/FirebaseFoldouts.h"
#include "sdk/firebase/FirebaseMessaging.h"
#include "sdk/firebase/FirebaseRemoteConfigHandler.h"
#include "sdk/firebase/FirebaseService.h"
#include "sdk/firebase/ServiceFirebaseRemoteConfig.h"
#include "sdk/privacy/Consent.h"
#include "sdk/tester/FoldoutRegistry.h"

using namespace Helvanta;

void RegisterFirebaseTypes(TypeRegistry& types) {
    types.Add<Firebase::FirebaseCloudMessagingConfigNode>();
    types.Add<Firebase::FirebaseRemoteConfigConfigNode>();
    types.Add<Firebase::NativeFirebaseRemoteConfig>();
    types.Add<Firebase::ServiceFirebaseRemoteConfig>();
    types.Add<Firebase::FirebaseRemoteConfigHandler>();
    types.Add<Firebase::LocalFirebase>();
    ServiceCatalog& services = ServiceCatalog::Current();
    services.AddContract<Firebase::IFirebaseService>({.failsCore = true});
    // The requirements form a chain: the analytics service needs the consent service, and the
    // remote config, crash and messaging services below need the analytics service.
    services.AddService<Firebase::FirebaseService>({.required = ServicesOf<Privacy::IConsentService>()});
    services.AddContract<Firebase::IFirebaseRemoteConfigService>({.failsCore = true});
    // The update host is required too: NativeFirebaseRemoteConfig listens to its ApplicationQuit
    // to cancel a running fetch.
    services.AddService<Firebase::FirebaseRemoteConfigService>(
        {.required = ServicesOf<Firebase::IFirebaseService, IUpdateHostService>()});
    services.AddContract<IFirebaseCrashlyticsService>({.failsCore = true});
    services.AddService<FirebaseCrashlyticsService>({.required = ServicesOf<Firebase::IFirebaseService>()});
    // Android and desktop classes are both added, with no platform check here.
    types.Add<Firebase::AndroidFirebaseMessagingComponent>();
    types.Add<Firebase::AndroidFirebaseInAppMessagingComponent>();
    types.Add<Firebase::DesktopFirebaseMessaging>();
    types.Add<Firebase::DesktopFirebaseInAppMessaging>();
    services.AddContract<Firebase::IFirebaseMessagingService>({.failsCore = true});
    services.AddService<Firebase::AndroidFirebaseMessagingService>(
        {.required = ServicesOf<Firebase::IFirebaseService>()});
    services.AddContract<Firebase::IFirebaseInAppMessagingService>({.failsCore = true});
    services.AddService<Firebase::AndroidFirebaseInAppMessagingService>(
        {.required = ServicesOf<Firebase::IFirebaseService>()});

    TesterGUI::FoldoutRegistry& foldouts = TesterGUI::FoldoutRegistry::Current();
    foldouts.Add<Firebase::FirebaseRemoteConfigFoldout>();
    foldouts.Add<Firebase::FirebaseCrashlyticsFoldout>();
    foldouts.Add<Firebase::FirebaseSDKFoldout>();
}
