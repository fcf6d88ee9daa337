#pragma once

#include <random>

// Random numbers that are the same on every machine, so that a recipe always
// gives the same file.
class Noise {
public:
    explicit Noise(int seed) : _generator(static_cast<unsigned>(seed)) {}

    // In [0, 1) and in [-1, 1).
    double Unit() { return static_cast<double>(_generator()) / 4294967296.0; }
    double Signed() { return 2 * Unit() - 1; }

private:
    std::mt19937 _generator;
};
