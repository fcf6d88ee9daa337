#pragma once

#include <chrono>
#include <functional>

#include "playtest/Playtest.h"

// Running totals of this thread. Only the playtest program feeds them (program/Probes.cpp).
struct Probes {
    static inline thread_local std::size_t allocations = 0;
    static inline thread_local std::chrono::steady_clock::duration timeInGl{};
};

// Runs with drawing for that many simulated seconds, or for as long as `during` runs if that is longer, every frame
// of it drawn and timed: the answer to `bench`.
Playtest::Answer MeasureFrames(Playtest& game, double seconds, const std::function<void()>& during = {});
