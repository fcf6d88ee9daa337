/*
 * Describes NoWorld to the reflection system, with ASceneBuildingSystem as its base.
 */
#include "support/game/NoWorld.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(NoWorld) { type.Base<ASceneBuildingSystem>(); }
