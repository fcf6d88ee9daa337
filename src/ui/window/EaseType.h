/*
 * Lists the curve names for window templates and declares their conversion to the engine's Ease.
 * CurveOf works on the text of a name, so its spelling matters.
 */
#pragma once

#include "engine/core/reflection/Enum.h"

enum class Ease;

// The easing curves as window templates name them.
// clang-format off
enum class EaseType {
    // This name lacks the prefix: the cut leaves "ar", and the fallback gives Ease::Linear.
    linear,
    easeOutQuad, easeInQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    // The order within a group differs from here on: easeInCubic is 4, but 22 is easeInOutElastic.
    easeInOutElastic, easeOutElastic, easeInElastic,
    easeInOutBack, easeOutBack, easeInBack,
    easeInOutBounce, easeOutBounce, easeInBounce,
};
// clang-format on
DESCRIBE_ENUM(EaseType, linear, easeOutQuad, easeInQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
              easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint, easeInSine,
              easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc,
              easeInOutCirc, easeInOutElastic, easeOutElastic, easeInElastic, easeInOutBack, easeOutBack, easeInBack,
              easeInOutBounce, easeOutBounce, easeInBounce);

// The engine's curve of the same name.
Ease CurveOf(EaseType type);
