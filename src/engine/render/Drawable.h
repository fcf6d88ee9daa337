#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/mesh/MeshHandle.h"
#include "engine/scene/Component.h"

class MeshDrawer;
namespace Pieces {
class Piece;
}

// A component that cameras draw with a mesh and a material. The mesh is a model file, or the shapes written inside it.
// The components of its object are told when it comes into any camera's view and when it leaves the last one.
class Drawable : public Component {
    REFLECTED(Drawable);

    const MeshHandle& GetMesh() const { return _mesh; }
    virtual void SetMesh(MeshHandle mesh);

    // Its own: change it freely.
    Material& GetMaterial() { return _material; }
    const Material& GetMaterial() const { return _material; }
    void SetMaterial(const Material& material) { _material = material; }
    Color GetColor() const { return _material.color; }
    void SetColor(Color color) { _material.color = color; }
    float Fill() const { return _material.fill; }
    void SetFill(float fill) { _material.fill = fill; }
    void SetOutline(bool show) { _material.showOutline = show; }

    // As of the last Visibility phase. Where there is no camera it is neither visible nor culled.
    bool IsVisible() const { return _sight == Sight::Visible; }
    bool IsCulled() const { return _sight == Sight::Culled; }
    const Bounds& WorldBounds() const;

    virtual void Draw(MeshDrawer& drawer) const = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual Bounds MeasureWorldBounds() const = 0;
    // Its mesh, or the coarse version while a copy of it at `placement` looks small in that view. It turns coarse at
    // Mesh::CoarseScale, and fine again only a little above, so that an object that hovers about that size does not
    // flicker. The mesh must be set.
    const Mesh& MeshToDraw(const MeshDrawer& drawer, const Matrix& placement) const;

private:
    friend class Culling;
    enum class Sight { Unknown, Culled, Visible };

    void AssemblePieces();

    MeshHandle _mesh;
    std::vector<std::shared_ptr<Pieces::Piece>> _pieces;
    Material _material;

    mutable Bounds _bounds;
    // The placement that the bounds were last worked out for; 0 for none.
    mutable unsigned _measuredAt = 0;
    Sight _sight = Sight::Unknown;
    mutable bool _coarse = false;
};
