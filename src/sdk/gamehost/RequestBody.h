#pragma once

#include "engine/net/Http.h"

namespace Helvanta::GameHost {

struct GameHostRequestArgs;
class RequestForm;

// What both transports send for a call: its form, gzipped when the call asks and the platform can, and the headers
// that go with it.
struct RequestBody {
    static RequestBody Of(const GameHostRequestArgs& args);
    // The same for a form alone, on any thread; `compress` has been checked against the platform.
    static RequestBody Of(const RequestForm* form, bool compress);
    // Whether the call is to be gzipped.
    static bool Compresses(const GameHostRequestArgs& args);

    // None for a form without fields.
    std::optional<std::string> bytes;
    HttpHeaders headers;
};

}  // namespace Helvanta::GameHost
