#pragma once

#include <array>

#include "Recipe.h"

// A stretch of stereo sound. It grows to hold whatever is added to it.
struct Track {
    std::array<std::vector<float>, 2> channels;

    size_t Size() const { return channels[0].size(); }
    void Resize(size_t size);
    // Mixes the other track in from a sample on; pan runs from -1 (left) to 1
    // (right).
    void Add(const Track& other, size_t offset, double gain, double pan = 0);
    float Peak() const;
};

size_t ToSamples(double seconds);
