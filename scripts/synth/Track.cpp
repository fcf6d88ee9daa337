/*
 * Mixes and measures stereo samples, and keeps both channels equally long.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

void Track::Resize(size_t size) {
    for (auto& channel : channels) channel.resize(size);
}

void Track::Add(const Track& other, size_t offset, double gain, double pan) {
    if (gain == 0) return;
    // Growth adds silence, also between the old end and the offset.
    Resize(std::max(Size(), offset + other.Size()));
    pan = std::clamp(pan, -1.0, 1.0);
    for (size_t side = 0; side < 2; ++side) {
        // Keeps the total power the same across the field: the factors are 1 and 1 in the centre,
        // 0 and 1.41 at the far right.
        const auto sideGain = static_cast<float>(gain * std::sqrt(side == 0 ? 1 - pan : 1 + pan));
        for (size_t i = 0; i < other.Size(); ++i) channels[side][offset + i] += sideGain * other.channels[side][i];
    }
}

float Track::Peak() const {
    float peak = 0;
    for (const auto& channel : channels)
        for (const float sample : channel) peak = std::max(peak, std::abs(sample));
    return peak;
}

size_t ToSamples(double seconds) { return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * SampleRate)); }
