/*
 * Describes the slot types for reflection; the train stop is their one field.
 */
#include "world/region/AssemblyLineSlot.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(AssemblyLineSlot) { type.Base<Component>().Field("trainStop", &AssemblyLineSlot::_trainStop); }
DESCRIBE(DanceStageSlot) { type.Base<AssemblyLineSlot>(); }
