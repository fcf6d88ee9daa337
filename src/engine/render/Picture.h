#pragma once

#include <cstdint>
#include <vector>

// Pixels read back from the GPU: RGBA with 8 bits per channel, tightly packed,
// the top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
