/*
 * Times an idle frame, a hit listing and a layout rebuild over the same large scene. Each
 * benchmark builds its own scene before its loop, so the building is not timed.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LinearLayout.h"

namespace {

// Fifty windows of 330 rectangles each, of which the last is open.
struct Windows {
    Windows() {
        const Ref<SceneObject> root = SceneObject::Create("Canvas");
        root->AddComponent<Canvas>();
        for (int i = 0; i < 50; ++i) {
            const Ref<SceneObject> window = SceneObject::Create("Window", root);
            window->AddComponent<Canvas>()->SetEnabled(i == 49);
            // Overwritten on each pass, so it ends as the column of the last window, the one whose
            // canvas is enabled.
            open = window->AddComponent<ColumnLayout>();
            for (int row = 0; row < 30; ++row) AddRow(window);
        }
        // Runs the first frame here, so that its work on the new scene stays out of the timings.
        engine.RunFrame();
    }

    static void AddRow(const Ref<SceneObject>& window) {
        const Ref<SceneObject> row = SceneObject::Create("Row", window);
        row->AddComponent<RowLayout>();
        for (int cell = 0; cell < 10; ++cell) {
            SceneObject::Create("Cell", row)->AddComponent<Image>()->GetRectTransform().Place(Anchor::Center, {60, 60});
        }
    }

    // Declared before the reference below, so it exists before the constructor body creates
    // objects and is destroyed after that reference.
    Engine engine{{.simulatedClock = true}};
    Ref<LayoutGroup> open;
};

void IdleFrameWith50Windows(benchmark::State& state) {
    Windows windows;
    for (auto _ : state) windows.engine.RunFrame();
}
BENCHMARK(IdleFrameWith50Windows)->Unit(benchmark::kMicrosecond);

void ListingOneOpenWindow(benchmark::State& state) {
    // The loop does not name this object, but it must stay alive: it owns the engine that is asked
    // for the canvas system.
    Windows windows;
    for (auto _ : state) Engine::Get<CanvasSystem>().HitList(nullptr);
}
BENCHMARK(ListingOneOpenWindow)->Unit(benchmark::kMicrosecond);

void LayingOutOneWindow(benchmark::State& state) {
    Windows windows;
    for (auto _ : state) windows.open->GetRectTransform().RebuildLayout();
}
BENCHMARK(LayingOutOneWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
