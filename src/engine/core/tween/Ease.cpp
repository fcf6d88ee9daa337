/*
 * Maps linear progress to eased progress by keeping one In curve per family and deriving the Out
 * and InOut forms from it by mirroring and halving.
 */
#include "engine/core/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

enum class Form { In, Out, InOut };

float BounceOut(float t) {
    // The arcs meet at 1, since 7.5625 is 2.75 squared: at t = 1 / 2.75 the first gives 1 + 0 and
    // the second 0.25 + 0.75.
    const auto arc = [t](float middle, float lowest) {
        const float offset = t - middle / 2.75f;
        return 7.5625f * offset * offset + lowest;
    };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

// A family's In curve. As half of an InOut curve, Back and Elastic swing wider, to look the same at twice the speed.
float CurveIn(Ease family, float t, bool asHalf) {
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InElastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / (asHalf ? 0.45f : 0.3f));
        case Ease::InBack: {
            const float overshoot = 1.70158f * (asHalf ? 1.525f : 1);
            return t * t * ((overshoot + 1) * t - overshoot);
        }
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        default: return t;
    }
}

}  // namespace

float Eased(Ease ease, float t) {
    // The negated test sends NaN to 0 as well.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    // Relies on the order of the enum: OutCubic is 8, so (8 - 1) % 3 = 1 means Out, and 8 - 1 = 7
    // is InCubic.
    const int form = (static_cast<int>(ease) - static_cast<int>(Ease::InSine)) % 3;
    const auto family = static_cast<Ease>(static_cast<int>(ease) - form);
    switch (static_cast<Form>(form)) {
        case Form::In: return CurveIn(family, t, false);
        case Form::Out: return 1 - CurveIn(family, 1 - t, false);
        // With InOutQuad, 0.25 gives 0.5 * 0.5 / 2 = 0.125, and 0.75 gives 1 - 0.125 = 0.875.
        default: return t < 0.5f ? CurveIn(family, 2 * t, true) / 2 : 1 - CurveIn(family, 2 - 2 * t, true) / 2;
    }
}
