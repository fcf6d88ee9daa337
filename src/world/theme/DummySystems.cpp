/*
 * Describes the three do-nothing systems to reflection, each with its system base.
 */
#include "world/theme/DummySystems.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(DummyAvatarSystem) { type.Base<GameSystem>(); }
DESCRIBE(DummyEventOfferRenderSystem) { type.Base<GameSystem>(); }
DESCRIBE(DummyWaterSystem) { type.Base<UpdatedSystem>(); }
