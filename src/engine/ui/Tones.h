#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct Gradient {
    REFLECTED_RECORD(Gradient);

    Color top;
    Color bottom;
};

// The interface's named gradients, from content/styles/tones.json.
namespace Tones {

// Throws for an unknown name.
const Gradient& Get(const std::string& name);

}  // namespace Tones
