#pragma once

#include <memory>

#include "engine/core/Math.h"

class Mesh;

namespace MeshUtils {
// Meshes are shared and never change, so this gives a copy whose vertices all have the colour.
std::shared_ptr<const Mesh> ChangeVertexColors(const Mesh& mesh, Color color);
}  // namespace MeshUtils
