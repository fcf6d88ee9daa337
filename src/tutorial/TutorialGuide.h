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
// Nothing on the screen asks the player anything: no window of the game is open and no lesson is on the screen. A
// rank's lessons run from its start to its rank-up, mostly waiting for the player to get somewhere: only what one of
// them shows (its host's message, its window, its pointer) asks the player anything.
// A purchase's confirmation and the game's notices stand over the loading's layer; on that one an ad plays, over the
// club, and that counts too. Only the loading's splash does not.
bool NothingAsksThePlayer();

}  // namespace TutorialGuide
