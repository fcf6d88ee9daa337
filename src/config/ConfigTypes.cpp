#include "config/ConfigTypes.h"

#include "config/DebugSettings.h"
#include "config/FirebaseRemoteConfigSystem.h"
#include "config/IconsSettings.h"
#include "config/OverlaySettings.h"
#include "config/RemoteConfigSettings.h"
#include "config/RemoteConfigSystem.h"
#include "config/RemoteConfigVehicleTypesOverrideSettings.h"
#include "config/variants/AssemblyPanelVersionSystem.h"
#include "config/variants/BoosterVersionSystem.h"
#include "config/variants/ProductionBoostTestPrefabSwitcher.h"
#include "config/variants/VIPOfferVariant.h"
#include "config/variants/VipOfferVersionSystem.h"
#include "engine/core/reflection/TypeRegistry.h"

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
}
