#include "flow/FlowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"
#include "flow/preload/LurvanPreloadSystem.h"

void RegisterFlowTypes(TypeRegistry& types) { types.Add<LurvanPreloadSystem>(); }
