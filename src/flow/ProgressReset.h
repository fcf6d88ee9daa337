#pragma once

#include "engine/core/async/Task.h"

// Throws the player's progress away and starts the game again.
namespace ProgressReset {

// Settings stay.
Task<> StartNewGame();
// For testers: as on a new device.
Task<> ClearEverything();

}  // namespace ProgressReset
