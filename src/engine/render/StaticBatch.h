#pragma once

#include "engine/scene/Component.h"

// Merges the still meshes below its object, so that scenery made of many objects takes few draw calls.
// Neighbours are merged in square cells, which are culled one by one. What was merged no longer moves or hides alone.
class StaticBatch : public Component {
    REFLECTED(StaticBatch);

    // Merges what is active below `root` now.
    static void Combine(SceneObject& root, float cellSize = DefaultCellSize);

protected:
    void Start() override;

private:
    static constexpr float DefaultCellSize = 120;

    float _cellSize = DefaultCellSize;
};
