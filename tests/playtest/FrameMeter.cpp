/*
 * Times frames one by one and sums them up as percentiles, means and maxima. Each frame is
 * stepped, drawn and finished inside MeasureFrame, which zeroes the thread's Probes beforehand and
 * reads them afterwards. The frames come from a command run through a StepThrough hook, from plain
 * steps, or from the first topped up by the second.
 */
#include "playtest/FrameMeter.h"

#include <nlohmann/json.hpp>

#include "engine/app/GameWindow.h"
#include "engine/app/MainLoop.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The counts are doubles too, so that one pointer-to-member type can pick any figure for the
// summaries.
struct Sample {
    double updateMilliseconds = 0;
    double frameMilliseconds = 0;
    double drawCalls = 0;
    double triangles = 0;
    double allocations = 0;
};

double Milliseconds(Clock::duration time) { return std::chrono::duration<double, std::milli>(time).count(); }

// One frame, stepped by `step`, and drawn.
Sample MeasureFrame(Playtest& game, const std::function<void()>& step) {
    // The shipped game never waits for its workers or the service; only the simulated clock does.
    MainLoop::WaitForWorkers();
    Probes::allocations = 0;
    Probes::timeInGl = {};
    const Clock::time_point start = Clock::now();
    step();
    game.Draw();
    // Time spent in GL is taken out: 9 ms of stepping and drawing with 2 ms in GL count as 7.
    // FinishDrawing comes later and so falls into the frame time alone.
    const Clock::duration update = Clock::now() - start - Probes::timeInGl;
    game.Window().FinishDrawing();

    const RenderStats& stats = Engine::Get<Renderer>().Stats();
    return {Milliseconds(update), Milliseconds(Clock::now() - start), static_cast<double>(stats.drawCalls),
            static_cast<double>(stats.triangles), static_cast<double>(Probes::allocations)};
}

double Rounded(double value) { return std::round(value * 1000) / 1000; }

// Sorts the caller's samples in place, which the other summaries allow because they do not depend
// on order. Of 200 samples, p50 is the one at index 100 and p99 at 198. There must be at least
// one.
Playtest::Answer Percentiles(std::vector<Sample>& samples, double Sample::* figure) {
    std::ranges::sort(samples, {}, figure);
    const auto at = [&](std::size_t percent) { return Rounded(samples[samples.size() * percent / 100].*figure); };
    return {{"p50", at(50)}, {"p99", at(99)}};
}

double Mean(const std::vector<Sample>& samples, double Sample::* figure) {
    double sum = 0;
    for (const Sample& sample : samples) sum += sample.*figure;
    return Rounded(sum / static_cast<double>(samples.size()));
}

}  // namespace

Playtest::Answer MeasureFrames(Playtest& game, double seconds, const std::function<void()>& during) {
    // The first picture compiles the shaders and uploads the textures.
    game.Draw();
    game.Window().FinishDrawing();

    // At least one frame, even for zero seconds, because the percentiles, means and maxima need a
    // sample.
    const auto count = static_cast<std::size_t>(std::max(Math::RoundToInt(seconds * Playtest::FramesPerSecond), 1));
    std::vector<Sample> samples;
    samples.reserve(count);
    if (during) {
        game.StepThrough([&] { samples.push_back(MeasureFrame(game, MainLoop::Step)); });
        try {
            during();
        } catch (...) {
            // The hook refers to the local samples, so it must be taken off before the exception
            // leaves this function.
            game.StepThrough({});
            throw;
        }
        // From here plain steps fill up what is missing: 40 frames during the command out of a
        // count of 60 leave 20 to add, and a longer command leaves none.
        game.StepThrough({});
    }
    while (samples.size() < count) samples.push_back(MeasureFrame(game, [&] { game.Step(); }));
    const auto longest = [&](double Sample::* figure) {
        return Rounded(std::ranges::max(samples, {}, figure).*figure);
    };
    return {{"update_ms", Percentiles(samples, &Sample::updateMilliseconds)},
            {"frame_ms", Percentiles(samples, &Sample::frameMilliseconds)},
            {"longest_update_ms", longest(&Sample::updateMilliseconds)},
            {"longest_frame_ms", longest(&Sample::frameMilliseconds)},
            {"draw_calls", Mean(samples, &Sample::drawCalls)},
            {"triangles", Mean(samples, &Sample::triangles)},
            {"allocations", Mean(samples, &Sample::allocations)}};
}
