#pragma once

#include "engine/core/Math.h"
#include "engine/render/mesh/MeshHandle.h"

// What tells one stage of a club from the next, whichever building it has grown into.
struct StageLook {
    Color accent;
    MeshHandle emblem;
};
