/*
 * Makes the configuration's settings, systems and A/B test types known to the type registry, then
 * picks which of two systems hands out the test groups. Adding a type to the registry and
 * registering a system with Systems are separate steps: both group systems go through the first,
 * one of them through the second.
 */
#include "config/ConfigTypes.h"

#include "config/DebugSettings.h"
#include "config/FirebaseRemoteConfigSystem.h"
#include "config/IconsSettings.h"
#include "config/OverlaySettings.h"
#include "config/RemoteConfigSettings.h"
#include "config/RemoteConfigSystem.h"
#include "config/RemoteConfigVehicleTypesOverrideSettings.h"
#include "config/abtest/ABTestReward.h"
#include "config/abtest/AbTestCheats.h"
#include "config/abtest/AbTestSettings.h"
#include "config/abtest/FirebaseAbTestSystem.h"
#include "config/abtest/WebConfigAbTestSystem.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/ProductionBoostTestPrefabSwitcher.h"
#include "config/variants/VIPOfferVariant.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"

void RegisterConfigTypes(TypeRegistry& types) {
    types.Add<DebugSettings>();
    types.Add<OverlaySettings>();
    types.Add<RemoteConfigSettings>();
    types.Add<RemoteConfigSystem>();
    types.Add<FirebaseRemoteConfigSystem>();
    types.Add<RemoteConfigVehicleTypesOverrideSettings>();
    types.Add<BoosterVersionSystem>();
    types.Add<AssemblyPanelVersionSystem>();
    types.Add<VipOfferVersionSystem>();
    types.Add<VIPOfferVariant>();
    types.Add<ProductionBoostTestPrefabSwitcher>();
    types.Add<IconsSettings>();
    // The test settings are added ahead of the branch below, which reads them.
    types.Add<AbTest::AbTestSettings>();
    types.Add<AbTest::AAbTestSystem>();
    types.Add<FirebaseAbTestSystem>();
    types.Add<AbTest::WebConfigAbTestSystem>();
    types.Add<AbTest::AbTestCheats>();
    types.Add<ABTestReward>();

    // The tests' setting chooses the system that assigns their groups.
    if (AbTest::AbTestSettings::Current().isFirebase()) {
        Systems::RegisterSystemType<FirebaseAbTestSystem>();
    } else {
        Systems::RegisterSystemType<AbTest::WebConfigAbTestSystem>();
    }
}
