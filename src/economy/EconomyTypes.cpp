/*
 * Enters the economy's types in the registry, so that content can refer to them, and registers the
 * one system that lines depend on. It mixes components, settings, systems and state machines,
 * since the registry takes them all through the same call. Nothing is created here by this code
 * itself; it only makes the types known.
 */
#include "economy/EconomyTypes.h"

#include "economy/boosters/BoosterSettings.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/line/AssemblyLine.h"
#include "economy/line/MarrokLogicFactory.h"
#include "economy/managers/CompanyManagerConfig.h"
#include "economy/managers/ManagerConfig.h"
#include "economy/managers/ManagersViewDataSystem.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/site/SiteLayout.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/systems/OfflineGainSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyProductionSettings.h"
#include "economy/transport/AssemblyTrain.h"
#include "economy/transport/CraneStateMachine.h"
#include "economy/transport/LurvanTrainStateMachine.h"
#include "economy/transport/TrainStateMachine.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"

// Has to run before content that names one of these types is loaded. A new economy type that
// content names needs its own line here.
void RegisterEconomyTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
    types.Add<AssemblyCompany>();
    types.Add<AssemblyCompanyConfigs>();
    types.Add<AssemblyCompanySettings>();
    types.Add<BoosterSettings>();
    types.Add<PlayerInventory>();
    types.Add<PlayerStats>();
    types.Add<ManagersViewDataSystem>();
    types.Add<AssemblyLine>();
    // Added as a type here and as a system below; the two registrations are separate, and neither
    // call replaces the other.
    types.Add<MarrokLogicFactory>();
    types.Add<CompanyManagerConfig>();
    types.Add<ManagerConfig>();
    types.Add<AssemblyIsland>();
    types.Add<AssemblySite>();
    types.Add<SiteLayout>();
    types.Add<AssemblySiteSystem>();
    types.Add<OfflineGainSystem>();
    types.Add<AssemblyCrane>();
    types.Add<AssemblyProductionSettings>();
    types.Add<AssemblyTrain>();
    types.Add<CraneStateMachine>();
    types.Add<LurvanTrainStateMachine>();
    types.Add<TrainStateMachine>();

    // Lines would produce nothing without it.
    Systems::RegisterSystemType<MarrokLogicFactory>();
}
