#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

// The engine's source of chance: the same seed gives the same draws on every machine.
class Random {
public:
    Random();

    // In [0, 1).
    static double NextDouble();
    static float Value() { return Range(0.0f, 1.0f); }
    // `max` is excluded; an empty range gives `min`.
    static int Range(int min, int max);
    static float Range(float min, float max);
    static std::uint64_t Bits();

    template <class List>
    static decltype(auto) Pick(List&& list) {
        if (std::empty(list)) throw std::out_of_range("Nothing to pick from");
        return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
    }
    template <class List>
    static void Shuffle(List& list) {
        for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
    }

private:
    std::uint64_t _state;
};
