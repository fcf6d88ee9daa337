#pragma once

#include <vector>

#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "engine/render/Material.h"
#include "engine/render/mesh/MeshHandle.h"
#include "world/assets/AssetReference.h"

class SceneObject;

namespace ZizoVuru::Performance {

enum class ShadowMode { Default, AlwaysOn, AlwaysOff };
DESCRIBE_ENUM(ShadowMode, Default, AlwaysOn, AlwaysOff);

// One model for each quality level, lowest first. Levels beyond the last use the last.
struct QualityTierAsset {
    REFLECTED_RECORD(QualityTierAsset);

    // Empty when it cannot be loaded.
    Task<MeshHandle> Get() const;

    std::vector<AssetReference> references;
};

// Many copies of one piece of scenery, drawn in one call with the model of the current quality level.
class TieredRenderingData : public Object {
    REFLECTED(TieredRenderingData);

    // Places the copies. Their offsets are in the world's axes; only their turn and size follow the owner.
    void Setup(const SceneObject& owner);
    // The old model is drawn until the new one is there. The result is IsInitialized().
    Task<bool> UpdateQuality();
    void Render() const;
    void Dispose();

    bool IsInitialized() const { return _mesh && !_matrices.empty(); }
    bool CastsShadows() const;
    const MeshHandle& Mesh() const { return _mesh; }
    const std::vector<Matrix>& Matrices() const { return _matrices; }

private:
    Material _material;
    QualityTierAsset _meshes;
    ShadowMode _shadowMode = ShadowMode::Default;
    // The blob under each copy.
    MeshHandle _shadow;
    std::vector<Vector3> _positions;
    // A copy beyond the end of these is neither turned nor scaled.
    std::vector<Quaternion> _rotations;
    std::vector<Vector3> _scales;

    MeshHandle _mesh;
    std::vector<Matrix> _matrices;
};

// The patch of ground that a list of copies was scattered over. The running game does not read it.
struct RenderArea {
    REFLECTED_RECORD(RenderArea);

    bool operator==(const RenderArea&) const = default;

    Color color;
    Vector3 center{-17.5f, 0, 13};
    Vector3 extents{12, 0, 25};
    int rows = 0;
    int columns = 0;
    Vector3 rotationDeviation{5, 180, 5};
    Vector3 positionDeviation{1, 0, 1};
    Vector3 scaleDeviation{0.1f, 0.2f, 0.1f};
    bool reversedOrder = false;
};

}  // namespace ZizoVuru::Performance
