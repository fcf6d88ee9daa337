#pragma once

#include "engine/core/async/Task.h"

namespace FpsTest {

constexpr int TestFramesCount = 30;

// The median frame rate of the next frames, so that a single hitch does not count.
Task<float> Run();

}  // namespace FpsTest
