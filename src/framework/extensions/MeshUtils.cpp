#include "framework/extensions/MeshUtils.h"

#include "engine/render/mesh/Mesh.h"
