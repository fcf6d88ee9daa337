/*
 * Turns lists of offsets, rotations and scales into matrices and draws them in one instanced call.
 * Setup fills the matrices and UpdateQuality the mesh, in either order, and Render draws nothing
 * until both are there. Dispose empties both.
 */
#include "world/quality/TieredRenderingData.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "framework/systems/Systems.h"
#include "world/assets/AssetLoadingSystem.h"

namespace ZizoVuru::Performance {

DESCRIBE(QualityTierAsset) { type.Field("references", &QualityTierAsset::references); }

DESCRIBE(TieredRenderingData) {
    using Self = TieredRenderingData;
    type.Base<Object>()
        .Field("material", &Self::_material)
        .Field("meshes", &Self::_meshes)
        .Field("shadowMode", &Self::_shadowMode)
        .Field("shadow", &Self::_shadow)
        .Field("positions", &Self::_positions)
        .Field("rotations", &Self::_rotations)
        .Field("scales", &Self::_scales);
}

DESCRIBE(RenderArea) {
    type.Field("color", &RenderArea::color)
        .Field("center", &RenderArea::center)
        .Field("extents", &RenderArea::extents)
        .Field("rows", &RenderArea::rows)
        .Field("columns", &RenderArea::columns)
        .Field("rotationDeviation", &RenderArea::rotationDeviation)
        .Field("positionDeviation", &RenderArea::positionDeviation)
        .Field("scaleDeviation", &RenderArea::scaleDeviation)
        .Field("reversedOrder", &RenderArea::reversedOrder);
}

Task<MeshHandle> QualityTierAsset::Get() const {
    // With three references, level 1 picks index 1 and level 5 picks index 2. The size is made an
    // int before the subtraction, so an empty list gives -1 and not a huge unsigned number, and an
    // empty reference is loaded.
    const int tier = std::min(static_cast<int>(references.size()) - 1, RenderQuality::Level());
    return Systems::Get<AssetLoadingSystem>()->LoadAsset<MeshHandle>(tier < 0 ? AssetReference() : references[tier]);
}

void TieredRenderingData::Setup(const SceneObject& owner) {
    // The positions alone decide how many copies there are; surplus rotations or scales are
    // ignored.
    _matrices.resize(_positions.size());
    for (std::size_t i = 0; i < _positions.size(); ++i) {
        const Quaternion rotation = i < _rotations.size() ? _rotations[i] : Quaternion();
        const Vector3 scale = i < _scales.size() ? _scales[i] : Vector3(1);
        _matrices[i] =
            Math::Compose(owner.Position() + _positions[i], owner.Rotation() * rotation, owner.WorldScale() * scale);
    }
}

Task<bool> TieredRenderingData::UpdateQuality() {
    _mesh = co_await _meshes.Get();
    co_return IsInitialized();
}

bool TieredRenderingData::CastsShadows() const {
    // Default reads the level at each draw, so shadows follow a level change without a call to
    // UpdateQuality.
    return _shadowMode == ShadowMode::Default ? RenderQuality::Current().shadows : _shadowMode == ShadowMode::AlwaysOn;
}

void TieredRenderingData::Render() const {
    if (!IsInitialized()) return;
    Renderer& renderer = Engine::Get<Renderer>();
    renderer.DrawInstanced(_mesh, _material, _matrices);
    // The shadow reuses the copies' matrices, so it takes on their rotation and scale too.
    if (CastsShadows()) renderer.DrawInstanced(_shadow, {}, _matrices);
}

void TieredRenderingData::Dispose() {
    _mesh = {};
    _matrices = {};
}

}  // namespace ZizoVuru::Performance
