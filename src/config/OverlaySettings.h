#pragma once

#include "engine/core/Math.h"
#include "framework/settings/ASetting.h"

// The look of overlays that cover the whole screen.
class OverlaySettings : public ASetting {
    REFLECTED(OverlaySettings);

    Color CommonFadeColor = Color::Black();
};
