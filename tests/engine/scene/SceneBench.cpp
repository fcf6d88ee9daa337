/*
 * Measures the time of one engine frame over a scene in which one object in ten moves and the rest
 * stand still.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"

namespace {

class Drifter : public Component {
    void Update() override { Node().SetLocalPosition(Node().LocalPosition() + Math::Up); }
};

void FrameOf5000ObjectsWith500Updating(benchmark::State& state) {
    Engine engine({.simulatedClock = true});
    // 500 groups of a parent and nine children make the 5000 objects; the children's plain
    // components do no work in Update.
    for (int group = 0; group < 500; ++group) {
        const Ref<SceneObject> parent = SceneObject::Create("Drifter");
        parent->AddComponent<Drifter>();
        for (int child = 0; child < 9; ++child) SceneObject::Create("Still", parent)->AddComponent<Component>();
    }
    for (auto _ : state) engine.RunFrame();
}
BENCHMARK(FrameOf5000ObjectsWith500Updating)->Unit(benchmark::kMicrosecond);

}  // namespace
