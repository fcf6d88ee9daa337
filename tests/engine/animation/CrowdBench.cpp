/*
 * Measures one engine frame with 200 animated, meshed figures, of which the camera sees only a
 * part. The scene is built once, outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Animation and culling, without drawing. The camera moves, and sees a quarter of them or so.
void FrameOf200Dancers(benchmark::State& state) {
    Engine engine({.simulatedClock = true});
    RegisterEngineTypes(TypeRegistry::Current());
    const Ref<SceneObject> eye = SceneObject::Create("Camera");
    eye->AddComponent<Camera>();
    for (int i = 0; i < 200; ++i) {
        const Ref<SceneObject> dancer = SceneObject::Create("Dancer");
        // A row 6 apart, from x = -600 to 594.
        dancer->SetPosition({(i - 100) * 6, 0, 450});
        dancer->AddComponent<MeshRenderer>()->SetMesh(MeshHandle("showcase/Dancer"));
        dancer->AddComponent<AnimationPlayer>()->Play(Asset<AnimationClip>("showcase/Dance"));
    }
    for (auto _ : state) {
        // Swaps x between 0 and 1, so the view changes in every frame without drifting away.
        eye->SetPosition({1 - eye->Position().x, 0, 0});
        engine.RunFrame();
    }
}
BENCHMARK(FrameOf200Dancers)->Unit(benchmark::kMicrosecond);

}  // namespace
