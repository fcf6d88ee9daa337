#pragma once

#include <optional>
#include <string>

#include "engine/core/async/Task.h"

namespace Udp {

// Sends one datagram and yields the first that comes back from that same address and port, or nothing once the time is
// up. Fails with std::system_error if the port refuses it, and with std::runtime_error if the host is unknown.
Task<std::optional<std::string>> Exchange(std::string host, int port, std::string datagram, double timeoutSeconds);

// Blocks until every exchange under way has its answer or is out of time, or the time is up. A simulated run calls it
// before each frame, so that an answer takes as many frames on any machine.
void WaitForAll(double longestSeconds);

}  // namespace Udp
