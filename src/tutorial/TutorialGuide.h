#pragma once

#include <vector>

#include "engine/core/Math.h"

// What the tutorial asks of the player right now. Asking changes nothing.
namespace TutorialGuide {

bool IsRunning();
// The middle of whatever a visible arrow points at, in screen pixels from the bottom left. A thing in the club may lie
// off the screen.
std::vector<Vector2> ArrowTargets();
// The host has spoken, and a tap anywhere goes on.
bool WaitsForTap();

}  // namespace TutorialGuide
