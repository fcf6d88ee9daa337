#pragma once

#include <memory>

#include "engine/core/Math.h"

class Mesh;

namespace MeshUtils {}  // namespace MeshUtils
