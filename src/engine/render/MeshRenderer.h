#pragma once

#include <vector>

#include "engine/render/Drawable.h"

// Shows a mesh at its object. When it wakes, each named part of the mesh becomes an object below it, which clips and
// code can move, hide and hang things on; an object of that name that is there already is taken over.
class MeshRenderer : public Drawable {
    REFLECTED(MeshRenderer);

    void SetMesh(MeshHandle mesh) override;
    bool IsJoint(const SceneObject& object) const;
    // Nothing about it but its place and colours needs a draw call of its own.
    bool CanBeMerged() const;

    void Draw(MeshDrawer& drawer) const override;

protected:
    void Awake() override;
    Bounds MeasureWorldBounds() const override;

private:
    void MakeJoints();
    // Takes the joints that are still there as plain pointers, for the frames until an object dies.
    void CheckJoints() const;

    // The radius of its blob shadow.
    float _shadow = 0;
    // How far beyond the mesh it counts as visible.
    float _margin = 0;
    // By part; empty where it has no name.
    std::vector<Ref<SceneObject>> _joints;
    // The same, null where a joint is gone, as of that many deaths of objects.
    mutable std::vector<const SceneObject*> _jointNodes;
    mutable std::uint64_t _jointsCheckedAt = NotChecked;
    static constexpr std::uint64_t NotChecked = ~std::uint64_t(0);
};
