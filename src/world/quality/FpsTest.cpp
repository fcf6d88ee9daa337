/*
 * Takes one frame rate per frame and returns their median.
 */
#include "world/quality/FpsTest.h"

#include "engine/core/Time.h"
#include "engine/core/async/Task.h"

Task<float> FpsTest::Run() {
    std::array<float, TestFramesCount> samples;
    for (float& fps : samples) {
        fps = 1 / std::max(Time::UnscaledDeltaTime(), std::numeric_limits<float>::epsilon());
        co_await NextFrame();
    }
    std::ranges::sort(samples);
    // Of 30 sorted samples this is index 15, the upper middle one.
    co_return samples[TestFramesCount / 2];
}
