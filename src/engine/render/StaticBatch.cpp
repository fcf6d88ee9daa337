/*
 * Bakes the meshes below a root into one mesh for each layer and square cell of the x-z plane.
 * Combine gathers them in builders, placed relative to the root, then hangs one new renderer per
 * cell under it.
 */
#include "engine/render/StaticBatch.h"

#include <map>

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace {

// Composed upwards, so that it holds even while the root is scaled to nothing.
Matrix PlacementIn(const SceneObject& root, const SceneObject& object) {
    // The climb ends only here, so the object must be the root or lie below it.
    if (&object == &root) return Matrix(1);
    return PlacementIn(root, *object.RawParent()) *
           Math::Compose(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
}

}  // namespace

DESCRIBE(StaticBatch) { type.Base<Component>().Field("cellSize", &StaticBatch::_cellSize); }

void StaticBatch::Combine(SceneObject& root, float cellSize) {
    std::map<std::tuple<int, int, int>, MeshBuilder> cells;
    for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->Enabled() || !renderer->CanBeMerged()) continue;
        const Matrix placement = PlacementIn(root, renderer->Node());
        // Cells are centred on multiples of their size: at 120, a centre at x = 200 gives 1.67 and
        // falls into cell 2.
        const Vector3 cell = renderer->GetMesh()->GetBounds().Transformed(placement).center / cellSize;
        cells[{renderer->Node().Layer(), Math::RoundToInt(cell.x), Math::RoundToInt(cell.z)}].Add(
            *renderer->GetMesh(), renderer->GetMaterial(), placement);
        // Its geometry is now in the batch, and would otherwise be drawn twice.
        renderer->SetEnabled(false);
    }
    for (auto& [cell, builder] : cells) {
        const Ref<SceneObject> batch = SceneObject::Create("Batch", &root);
        batch->SetLayer(std::get<0>(cell));
        batch->AddComponent<MeshRenderer>()->SetMesh(MeshHandle(std::make_shared<Mesh>(builder.Take())));
    }
}

void StaticBatch::Start() { Combine(Node(), _cellSize); }
