/*
 * Describes a marker component that adds no properties to its base.
 */
#include "engine/ui/CrossesScreenEdge.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(CrossesScreenEdge) { type.Base<Component>(); }
