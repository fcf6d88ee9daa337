/*
 * Makes the production windows, their panels and their parts known to the type registry, and one
 * site system known to Systems as well. It is a single call that fills the registry it is given.
 */
#include "windows/production/ProductionWindowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "framework/systems/Systems.h"
#include "windows/production/AssemblyLineBoostPanel.h"
#include "windows/production/AssemblyWindowManagerElement.h"
#include "windows/production/LurvanAssemblySiteSystem.h"
#include "windows/production/LurvanAssemblyWindows.h"
#include "windows/production/overview/OverviewWindow.h"
#include "windows/production/panel/UpgradeStat.h"

// A new reflected class of these windows needs its own line here.
void RegisterProductionWindowTypes(TypeRegistry& types) {
    types.Add<AssemblyCraneWindow>();
    types.Add<AssemblyLineBoostPanelTypeC>();
    types.Add<AssemblyLineWindow>();
    types.Add<AssemblyPanel>();
    types.Add<AssemblyPanelOverrideSettings>();
    types.Add<AssemblyTrainWindow>();
    types.Add<AssemblyWindowManagerElement>();
    types.Add<LurvanAssemblyCraneWindow>();
    types.Add<LurvanAssemblyLineWindow>();
    types.Add<LurvanAssemblySiteSystem>();
    types.Add<LurvanAssemblyTrainWindow>();
    types.Add<LurvanAssemblyWindowManagerElement>();
    types.Add<OverviewWindow>();
    types.Add<OverviewWindowElement>();
    types.Add<UpgradeStat>();

    // The system is entered twice: above as a reflected type, and here as a system type with
    // Systems, which does not go through the registry passed in.
    Systems::RegisterSystemType<LurvanAssemblySiteSystem>();
}
