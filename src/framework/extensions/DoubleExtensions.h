#pragma once

#include <algorithm>
#include <limits>

namespace DoubleExtensions {

// Narrows to a finite float, clamping what lies beyond its range. NaN stays NaN.
constexpr float ToFloat(double value) {
    constexpr double Largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -Largest, Largest));
}

}  // namespace DoubleExtensions
