#pragma once

// Rounding and clamping of the amounts that players see.
namespace ClickerMath {

// Ties go to the even neighbour: 1250 to two digits is 1200.
double RoundToSignificantDigits(double value, int digits);

// Mind the order: the maximum comes first.
template <class T>
T Clamp(T value, T max, T min) {
    if (value > max) return max;
    return value < min ? min : value;
}

}  // namespace ClickerMath
