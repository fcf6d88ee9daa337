/*
 * Holds what concrete renderers share: a mesh that is given or assembled from pieces after
 * loading, world bounds measured on demand, and the choice between fine and coarse mesh. Culling
 * knows the drawable from OnEnable until OnDisable. A mesh set before Awake is just stored, and
 * Awake then calls Shared on it.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Culling.h"
#include "engine/render/mesh/MeshDrawer.h"
#include "engine/render/mesh/Pieces.h"

namespace {

// How far above Mesh::CoarseScale a coarse object has to grow to turn fine again.
constexpr float Hysteresis = 1.15f;

}  // namespace

DESCRIBE(Drawable) {
    type.Base<Component>()
        .Field("mesh", &Drawable::_mesh)
        .Field("pieces", &Drawable::_pieces, Field::Children | Field::Shorthand)
        .Field("material", &Drawable::_material)
        .Property("color", &Drawable::GetColor, &Drawable::SetColor)
        .Property("fill", &Drawable::Fill, &Drawable::SetFill)
        .AfterLoad(&Drawable::AssemblePieces);
}

void Drawable::SetMesh(MeshHandle mesh) {
    if (IsAwake()) mesh.Shared();
    _mesh = std::move(mesh);
    // The placement has not changed, so without this reset WorldBounds would go on returning the
    // old mesh's bounds.
    _measuredAt = 0;
    if (IsActiveAndEnabled()) Engine::Get<Culling>().Resight(*this);
}

const Bounds& Drawable::WorldBounds() const {
    const unsigned version = Node().PlacementVersion();
    if (std::exchange(_measuredAt, version) != version) _bounds = MeasureWorldBounds();
    return _bounds;
}

// A bad model is reported once, here, and not by every frame that would draw it.
void Drawable::Awake() {
    if (!Guarded(*this, [this] { _mesh.Shared(); })) _mesh = {};
}

void Drawable::OnEnable() { Engine::Get<Culling>().Add(*this); }
void Drawable::OnDisable() { Engine::Get<Culling>().Remove(*this); }

void Drawable::AssemblePieces() {
    if (_pieces.empty()) return;
    if (_mesh) throw DataError("it has both a mesh and shapes of its own");
    // The exchange leaves `_pieces` empty, so a second call returns early and does not take the
    // assembled mesh for a conflict.
    _mesh = MeshHandle(Pieces::Assemble(std::exchange(_pieces, {})));
}

const Mesh& Drawable::MeshToDraw(const MeshDrawer& drawer, const Matrix& placement) const {
    const Mesh& mesh = *_mesh;
    if (!mesh.MayHaveCoarse()) return mesh;
    const Vector3 center(placement * Vector4(mesh.GetBounds().center, 1));
    const float span = mesh.Span() * Mesh::LargestScale(placement);
    // If the limit is 100 pixels for a fine object, it is 115 for a coarse one, so at 110 either
    // stays as it is.
    _coarse = drawer.PixelsAcross(center, span) <= span * Mesh::CoarseScale * (_coarse ? Hysteresis : 1);
    const Mesh* coarse = _coarse ? mesh.Coarse() : nullptr;
    return coarse ? *coarse : mesh;
}
