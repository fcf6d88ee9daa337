#pragma once

#include <string_view>

// Where this run of the game finds its online service, chosen on the command line:
//   (nothing)                    the service runs inside the game, with its database in the game's data folder
//   --server URL [--trust FILE]  a standalone service, whose certificate FILE is trusted beside the system's; the
//                                environment's LURVAN_SERVER names one as well
//   --offline                    none at all
namespace OnlineService {

// The options above, for --help.
extern const std::string_view Usage;

// Starts the embedded service, if it is the one, and fills in Engine::Get<ServiceAddress>() before the first stage.
// The service runs on threads of its own and stops when the engine shuts down; one that cannot start is logged, and
// the game plays offline. A connection to the service is opened at once. Throws std::invalid_argument for a command
// line that names no usable service.
void Open();

}  // namespace OnlineService
