#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"

enum class Anchor { Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
DESCRIBE_ENUM(Anchor, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight);

// The fractions of a rectangle that an anchor names: (0, 0) is the bottom left.
Vector2 AnchorPoint(Anchor anchor);

// The axes on which a rectangle takes the size of its content.
enum class Fit { None, Width, Height, Both };
DESCRIBE_ENUM(Fit, None, Width, Height, Both);

// Written as one number, as "horizontal vertical" or as "left top right
// bottom".
struct Margins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vector2 Min() const { return {left, bottom}; }
    Vector2 Max() const { return {right, top}; }
    Vector2 Sum() const { return {left + right, top + bottom}; }

    Scalar ToScalar() const;
    static Margins FromScalar(const Scalar& scalar);
};

// Where a rectangle lies in its parent.
struct RectPlacement {
    REFLECTED_RECORD(RectPlacement);

    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 sizeDelta;
};

// A rectangle as a template writes it. An axis with a size sits at the anchor;
// one without fills the parent.
struct RectSpec {
    Anchor anchor = Anchor::Center;
    // Zero on an axis without a size.
    Vector2 size;
    Vector2 pos;
    Margins margin;
    std::optional<Vector2> pivot;
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    Fit fit = Fit::None;
    float grow = 0;
    bool ignoreLayout = false;

    bool Fits(int axis) const { return fit == Fit::Both || fit == (axis == 0 ? Fit::Width : Fit::Height); }
    RectPlacement Resolve() const;
};
