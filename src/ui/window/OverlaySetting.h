/*
 * Holds what a window asks of its backdrop: the mode, the fade times and a colour of its own.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"

enum class OverlayMode { none, color, blur, customColor };
DESCRIBE_ENUM(OverlayMode, none, color, blur, customColor);

// The backdrop that a window asks its layer for.
struct OverlaySetting {
    REFLECTED_RECORD(OverlaySetting);

    Color FadeColor() const;
    static Color DefaultFadeColor();

    ::OverlayMode OverlayMode = ::OverlayMode::none;
    // In seconds; at zero LayerOverlay sets the alpha at once.
    float ShowAnimTime = 0.25f;
    float HideAnimTime = 0.25f;
    Color CustomFadeColor = Color::Clear();
};
