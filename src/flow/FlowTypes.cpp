#include "flow/FlowTypes.h"

#include "engine/core/reflection/TypeRegistry.h"

void RegisterFlowTypes(TypeRegistry& types) {
    // Components, settings and whatever else content names.
}
