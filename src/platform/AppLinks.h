#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/rx/Event.h"

// Links that open the game: the one it was launched with (an argument "lurvan://..."), and those that a later launch
// hands to the running game over a socket of its own in the data folder, instead of starting a second game.
namespace AppLinks {

inline constexpr std::string_view Scheme = "lurvan://";

// The launch's link among the program's arguments.
std::optional<std::string> LaunchLink();
// Hands the link to the game that runs on this data folder; false when none listens there.
bool HandToRunningGame(const std::filesystem::path& dataFolder, const std::string& link);
// From now until the engine ends, links from later launches arrive on the main thread.
void Listen();
Event<std::string>& Received();

}  // namespace AppLinks
