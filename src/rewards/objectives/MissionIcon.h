#pragma once

#include "engine/render/Sprite.h"

// An objective's picture, and the small overlay that some carry, such as an upward arrow.
struct MissionIcon {
    Sprite Main;
    Sprite Additive;
};
