#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// Which of a material's colours a shape takes on top of its own, so that one model serves for many looks.
enum class Paint { None, Skin, Shirt, Pants, Hair, Accent };

// How one renderer shows its mesh. It is a plain value, so changing it affects nobody else and costs nothing.
struct Material {
    REFLECTED_RECORD(Material);

    // Multiplies everything; an alpha below 1 lets the background through.
    Color color;
    // From 0 to 1: how much of the shapes marked with `fill` shows.
    float fill = 1;
    // From 0 to 1: how far colours fade to grey.
    float grey = 0;

    Color skin, shirt, pants, hair, accent;

    bool showOutline = false;
    Color outlineColor;
    // In world units.
    float outlineWidth = 0.4f;

    bool operator==(const Material&) const = default;

    // What multiplies the shapes of each Paint.
    std::array<Color, 6> Paints() const {
        return {color, color * skin, color * shirt, color * pants, color * hair, color * accent};
    }
};
