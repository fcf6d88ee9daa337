#pragma once

#include "engine/core/reflection/Enum.h"

// The gestures that the tutorial allows one by one. None is a bit of its own that no gesture has.
enum class KeyFunction : int {
    None = 2,
    // Starting a drag at all.
    Select = 4,
    // Tapping the world.
    Raycast = 8,
    SwitchSite = 16,
    MoveCamera = 32,
    Zoom = 64,
    All = 2147483647,
};
DESCRIBE_ENUM(KeyFunction, None, Select, Raycast, SwitchSite, MoveCamera, Zoom, All);
FLAG_OPERATORS(KeyFunction);
