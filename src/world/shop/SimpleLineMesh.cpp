/*
 * Builds a strip between two points by moving the node to the first and stretching a unit square
 * over the rest.
 */
#include "world/shop/SimpleLineMesh.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/Surface.h"

DESCRIBE(SimpleLineMesh) { type.Base<Component>().Field("meshFilter", &SimpleLineMesh::_meshFilter); }

void SimpleLineMesh::Build(Vector3 from, Vector3 to, float width) {
    Node().SetPosition(from);
    const Vector3 along = to - from;
    // The points must not coincide or lie straight above each other, or there is no sideways
    // direction. From the origin to z 10 at width 2, this gives 2 along x, and the strip is
    // centred at z 5.
    const Vector3 across = Math::Normalized(glm::cross(Math::Up, along)) * width;
    // Stretches a unit square over the strip.
    const Matrix placement(Vector4(across, 0), Vector4(Math::Up, 0), Vector4(along, 0), Vector4(along / 2.0f, 1));
    MeshBuilder builder;
    builder.Add(Surface::Plane({1, 1}), {}, placement);
    _meshFilter->SetMesh(MeshHandle(std::make_shared<Mesh>(builder.Take())));
}
