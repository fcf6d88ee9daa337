/*
 * Loads a mesh from its path at the first call and keeps it; a handle without mesh or path gives
 * null.
 */
#include "engine/render/mesh/MeshHandle.h"

#include "engine/core/Content.h"
#include "engine/render/mesh/Mesh.h"

const std::shared_ptr<const Mesh>& MeshHandle::Shared() const {
    if (!_mesh && !_path.empty()) _mesh = Content::Load<Mesh>(_path);
    return _mesh;
}

const Mesh* MeshHandle::operator->() const {
    if (!*this) throw DataError("Used a mesh that is not set");
    return Get();
}
