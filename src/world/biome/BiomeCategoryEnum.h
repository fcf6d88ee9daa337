#pragma once

#include "engine/core/reflection/Enum.h"

// The style that a club is dressed in. One bit each, so that a region can serve several.
enum class BiomeCategoryEnum {
    None = 0,
    Basic = 2,
    Gentleman = 4,
    Western = 8,
    Japan = 16,
    CyberPunk = 32,
    All = 2147483647
};
DESCRIBE_ENUM(BiomeCategoryEnum, None, Basic, Gentleman, Western, Japan, CyberPunk, All);
