/*
 * Keeps one 64-bit state in the engine's Random, which Bits steps forward and mixes, and from
 * which the other draws are scaled.
 */
#include "engine/core/Random.h"

#include <random>

#include "engine/core/Engine.h"

Random::Random() : _state(Engine::Options().seed.value_or(std::random_device()())) {}

// SplitMix64.
std::uint64_t Random::Bits() {
    std::uint64_t bits = Engine::Get<Random>()._state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

double Random::NextDouble() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because the distance from -2000000000 to 2000000000 does
    // not fit an int.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Bits() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * (static_cast<float>(Bits() >> 40) * 0x1p-24f); }
