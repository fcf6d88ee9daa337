/*
 * Measures how long it takes to lay out a text with a sprite in it, and to hand sixty buttons with
 * a ready-made label to a painter, each with an engine set up before the timed loop starts.
 */
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace {

void LayingOutACounterThatMustShrink(benchmark::State& state) {
    Engine engine;
    const TextStyle style;
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout("<sprite name=coin> 48.21K", style, {0, 0, 140, 50}));
}

// All of the painter's work but GL's.
void BatchingSixtyButtons(benchmark::State& state) {
    Engine engine;
    const RenderView view{.viewProjection = glm::ortho(0.0f, 1080.0f, 0.0f, 1920.0f), .width = 540, .height = 960};
    const Rect box{0, 0, 320, 80};
    const Shape shape{.radius = 28, .outline = 6, .lip = 10, .highlight = 5, .shadowColor = {0, 0, 0, 0.4f}};
    const TextLayout label("UPGRADE <sprite name=coin> 6.35K", {}, box);
    Painter painter;
    for (auto _ : state) {
        painter.Begin(view);
        for (int button = 0; button < 60; ++button) {
            // Three columns 360 apart and rows 96 apart: button 7 goes to column 1, row 2, at
            // (360, 192). The last row runs from 1824 to 1904, inside the view's height of 1920.
            painter.SetTransform(glm::translate(Matrix(1), {button % 3 * 360, button / 3 * 96, 0}));
            painter.DrawShape(box, shape);
            label.Paint(painter, Color::White());
        }
    }
}

BENCHMARK(LayingOutACounterThatMustShrink);
BENCHMARK(BatchingSixtyButtons);

}  // namespace
