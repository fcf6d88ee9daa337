#include "framework/values/ClickerMath.h"

#include <cmath>

double ClickerMath::RoundToSignificantDigits(double value, int digits) {
    if (value == 0 || !std::isfinite(value)) return value;
    // Scaling by a whole power of ten keeps whole results exact, so a cast to int cannot lose one.
    const double decimals = digits - (std::floor(std::log10(std::abs(value))) + 1);
    const double scale = std::pow(10.0, std::abs(decimals));
    return decimals < 0 ? std::nearbyint(value / scale) * scale : std::nearbyint(value * scale) / scale;
}
