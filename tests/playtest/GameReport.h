#pragma once

#include "playtest/Playtest.h"

// What the driver reads from the game's model. It changes nothing.
namespace GameReport {

// Loading is over and the player can play.
bool IsReady();
// The class names of the open windows.
std::vector<std::string> OpenWindows();
// The keys of the SDK's own windows that are on show or coming up (the activity window and its kind).
std::vector<std::string> OpenSdkWindows();
bool IsWindowOpen(std::string_view name);

// The answer to `state`.
Playtest::Answer State();

}  // namespace GameReport
