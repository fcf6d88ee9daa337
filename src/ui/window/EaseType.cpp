/*
 * Finds the engine's curve by name, after cutting off the prefix: easeOutQuad becomes OutQuad.
 */
#include "ui/window/EaseType.h"

#include "engine/core/tween/Ease.h"

Ease CurveOf(EaseType type) {
    constexpr std::size_t PrefixLength = std::string_view("ease").size();
    return Enum::Parse<Ease>(std::string_view(Enum::Name(type)).substr(PrefixLength)).value_or(Ease::Linear);
}
