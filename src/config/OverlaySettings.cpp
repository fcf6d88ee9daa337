/*
 * Describes the overlay settings for reflection, adding the fade colour to the base's fields.
 */
#include "config/OverlaySettings.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(OverlaySettings) { type.Base<ASetting>().Field("CommonFadeColor", &OverlaySettings::CommonFadeColor); }
