/*
 * Adds the flow's reflected types to the registry. LurvanPreloadSystem is also registered with
 * Systems as a system type, which adding it to the registry does not cover here.
 */
#include "flow/FlowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "flow/GameFlowSystem.h"
#include "flow/loading/InitLoadingSceneScript.h"
#include "flow/loading/StartUpErrors.h"
#include "flow/preload/LurvanPreloadSystem.h"
#include "framework/systems/Systems.h"

void RegisterFlowTypes(TypeRegistry& types) {
    types.Add<GameFlowSystem>();
    types.Add<GameInitScript>();
    types.Add<InitLoadingSceneScript>();
    types.Add<LurvanPreloadSystem>();
    types.Add<StartUpSettings>();

    Systems::RegisterSystemType<LurvanPreloadSystem>();
}
