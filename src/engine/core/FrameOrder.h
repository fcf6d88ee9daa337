#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

// How many callbacks have ever subscribed to that phase of this engine's frames. While it stays the same, the one that
// subscribed last is still the last in the phase's order: what shares one callback among many subscribers can tell
// whether one more may join it without coming before others that subscribed after it.
std::uint64_t FrameSubscriptionCount(FramePhase phase);
