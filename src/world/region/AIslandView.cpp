#include "world/region/AIslandView.h"

#include "engine/core/reflection/Describe.h"
#include "world/region/AssemblyLineSlot.h"

DESCRIBE(AIslandView) { type.Base<View>(); }
