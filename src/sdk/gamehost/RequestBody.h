#pragma once

#include "engine/net/Http.h"

namespace Helvanta::GameHost {

struct GameHostRequestArgs;

// What both transports send for a call: its form, gzipped when the call asks and the platform can, and the headers
// that go with it.
struct RequestBody {
    static RequestBody Of(const GameHostRequestArgs& args);

    // None for a form without fields.
    std::optional<std::string> bytes;
    HttpHeaders headers;
};

}  // namespace Helvanta::GameHost
