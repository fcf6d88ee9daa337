#include "engine/render/MeshRenderer.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshDrawer.h"

namespace {

// How far moving parts may reach out of the rest pose, as a share of the mesh's longest side.
constexpr float PartReach = 0.25f;

// A matrix by its rows, taken apart once for the three rows of a part that it multiplies.
struct Rows {
    Vector4 x, y, z, w;

    explicit Rows(const Matrix& matrix) {
        const Matrix rows = glm::transpose(matrix);
        x = rows[0], y = rows[1], z = rows[2], w = rows[3];
    }

    // The rows of Math::Compose(position, rotation, scale), the same to the bit, written straight from the turn's
    // basis: no whole matrix is built and taken apart again for each part of each figure in each frame.
    Rows(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        const glm::mat3 basis = glm::mat3_cast(rotation);
        const Vector3 a = basis[0] * scale.x, b = basis[1] * scale.y, c = basis[2] * scale.z;
        x = {a.x, b.x, c.x, position.x};
        y = {a.y, b.y, c.y, position.y};
        z = {a.z, b.z, c.z, position.z};
        w = {0, 0, 0, 1};
    }
};

// One of the top three rows of `parent * local`, from that row of `parent`. Each lane is summed in the order that a
// product of whole matrices sums it, so that a pose comes out the same to the last bit.
Vector4 Times(const Vector4& row, const Rows& local) {
    return row.x * local.x + row.y * local.y + row.z * local.z + row.w * local.w;
}

}  // namespace

DESCRIBE(MeshRenderer) {
    type.Base<Drawable>().Field("shadow", &MeshRenderer::_shadow).Field("margin", &MeshRenderer::_margin);
}

void MeshRenderer::SetMesh(MeshHandle mesh) {
    Drawable::SetMesh(std::move(mesh));
    if (IsAwake()) MakeJoints();
}

bool MeshRenderer::IsJoint(const SceneObject& object) const {
    return std::ranges::any_of(_joints, [&](const Ref<SceneObject>& joint) { return joint == &object; });
}

bool MeshRenderer::CanBeMerged() const {
    const Material& material = GetMaterial();
    return GetMesh() && GetMesh()->Parts().size() == 1 && !GetMesh()->HasFill() && _shadow == 0 &&
           material.color.a >= 1 && material.grey == 0 && !material.showOutline;
}

void MeshRenderer::Draw(MeshDrawer& drawer) const {
    const Mesh* mesh = GetMesh().Get();
    if (!mesh) return;

    // Read through plain pointers: through a Ref, each joint would cost a look at its life as well.
    if (_jointsCheckedAt != SceneObject::Deaths()) CheckJoints();
    const Matrix& root = Node().WorldMatrix();
    // Each part's rows are worked out where the drawer keeps them, from those of its parent.
    const std::span<Vector4> rows = drawer.AddPose(MeshToDraw(drawer, root), GetMaterial(), root);
    const std::span<const Mesh::Link> links = mesh->Links().first(rows.size() / 3);
    for (std::size_t i = 1; i < links.size(); ++i) {
        const Vector4* parent = &rows[links[i].parent * 3];
        const SceneObject* joint = i < _jointNodes.size() ? _jointNodes[i] : nullptr;
        const Rows localRows = joint ? Rows(joint->LocalPosition(), joint->LocalRotation(),
                                            joint->ActiveSelf() ? joint->LocalScale() : Vector3(0))
                                     : Rows(mesh->Parts()[i].position, mesh->Parts()[i].rotation, Vector3(1));
        Vector4* row = &rows[i * 3];
        for (int r = 0; r < 3; ++r) row[r] = Times(parent[r], localRows);
        if (links[i].movesByItself) {
            const Rows motion(mesh->MotionAt(i, drawer.GetView().time));
            for (int r = 0; r < 3; ++r) row[r] = Times(row[r], motion);
        }
    }

    if (_shadow > 0 && drawer.GetView().shadows) {
        drawer.AddShadow(root[3], _shadow * glm::length(root[0]), GetColor().a);
    }
}

void MeshRenderer::Awake() {
    Drawable::Awake();
    MakeJoints();
}

Bounds MeshRenderer::MeasureWorldBounds() const {
    Bounds bounds = GetMesh() ? GetMesh()->GetBounds() : Bounds{};
    const Vector3 size = bounds.Size();
    bounds.extents += _margin + (_joints.size() > 1 ? PartReach * std::max({size.x, size.y, size.z}) : 0);
    return bounds.Transformed(Node().WorldMatrix());
}

void MeshRenderer::MakeJoints() {
    _jointsCheckedAt = NotChecked;
    _joints.assign(1, &Node());
    if (!GetMesh()) return;
    const std::vector<MeshPart>& parts = GetMesh()->Parts();
    for (const MeshPart& part : std::span(parts).subspan(1)) {
        if (part.name.empty()) {
            _joints.emplace_back();
            continue;
        }
        const Ref<SceneObject> parent = _joints[part.parent];
        Ref<SceneObject> joint = parent->Find(part.name);
        if (!joint) joint = Node().Find(part.name);
        if (!joint || IsJoint(*joint)) joint = SceneObject::Create(part.name, parent);
        if (joint->Parent() != parent) joint->SetParent(parent);
        joint->SetLayer(Node().Layer());
        joint->SetLocalPosition(part.position);
        joint->SetLocalRotation(part.rotation);
        _joints.push_back(joint);
    }
}

void MeshRenderer::CheckJoints() const {
    _jointNodes.resize(_joints.size());
    std::ranges::transform(_joints, _jointNodes.begin(), &Ref<SceneObject>::Get);
    _jointsCheckedAt = SceneObject::Deaths();
}
