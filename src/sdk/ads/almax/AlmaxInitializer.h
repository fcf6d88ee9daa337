#pragma once

#include <functional>

namespace Helvanta::Advertisements::AlMax::AlmaxInitializer {

// Runs the callback once the mediation is initialised: at once if it is, else after the first call has started it.
void EnsureInitialization(std::function<void()> onCompleted);

}  // namespace Helvanta::Advertisements::AlMax::AlmaxInitializer
