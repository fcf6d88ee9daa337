/*
 * Names the parts of the HUD that a dialog can hide, as bits that combine, and the two events that
 * carry them.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

enum class HUDVisibilityFlag {
    // No bit is set, so nothing is hidden. TopFullHidden with BottomFullHidden gives 2 + 8 = 10.
    FullVisible = 0,
    TopExtraHidden = 1,
    TopFullHidden = 2,
    BottomExtraHidden = 4,
    BottomFullHidden = 8,
    TopAdditiveIconsHidden = 16,
    PrestigeHidden = 32,
};
DESCRIBE_ENUM(HUDVisibilityFlag, FullVisible, TopExtraHidden, TopFullHidden, BottomExtraHidden, BottomFullHidden,
              TopAdditiveIconsHidden, PrestigeHidden);
FLAG_OPERATORS(HUDVisibilityFlag);

// A dialog starts to show.
struct HideHudPartGameEvent {
    HUDVisibilityFlag VisiblityFlag = HUDVisibilityFlag::FullVisible;
};

// A dialog has finished hiding.
struct ShowHudPartGameEvent {
    HUDVisibilityFlag VisiblityFlag = HUDVisibilityFlag::FullVisible;
};
