/*
 * Registers the placement picker interface with reflection, under its base Object.
 */
#include "tutorial/overlay/ITutorialMessage.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(ITutorialMessagePlacementPicker) { type.Base<Object>(); }
