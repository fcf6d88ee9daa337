#pragma once

#include "playtest/Playtest.h"

// What the driver reads from the game's model. It changes nothing.
namespace GameReport {

// Loading is over and the player can play.
bool IsReady();
// The class names of the open windows.
std::vector<std::string> OpenWindows();
bool IsWindowOpen(std::string_view name);

// The answer to `state`.
Playtest::Answer State();

}  // namespace GameReport
