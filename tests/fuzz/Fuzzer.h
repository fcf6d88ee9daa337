#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"

// Each fuzzer is one source file that includes this and defines Fuzz, which runs inside an engine.
void Fuzz(std::string_view input);

inline void Require(bool holds) {
    if (!holds) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine engine({.seed = 1, .simulatedClock = true});
    Fuzz({reinterpret_cast<const char*>(data), size});
    engine.RunPosted();
    return 0;
}
