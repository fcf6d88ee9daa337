/*
 * Rewrites the corners of laid-out glyphs in place: both ways of bending work out a new foot and
 * an angle for each letter, and Move carries the corners there without deforming them.
 */
#include "ui/effects/TextBending.h"

#include <cmath>

#include "engine/core/Curve.h"
#include "engine/text/TextLayout.h"

namespace {

Vector2 FootOf(const GlyphQuad& letter) { return {(letter.corners[0].x + letter.corners[2].x) / 2, letter.baseline}; }

void Move(GlyphQuad& letter, Vector2 newFoot, float radians) {
    const Vector2 foot = FootOf(letter);
    const Vector2 right(std::cos(radians), std::sin(radians)), up(-right.y, right.x);
    for (Vector2& corner : letter.corners) corner = newFoot + right * (corner.x - foot.x) + up * (corner.y - foot.y);
}

}  // namespace

void TextBending::AlongCurve(TextLayout& layout, const Curve& curve, float scale, const Rect& span) {
    if (span.width <= 0) return;
    constexpr float step = 0.0001f;
    for (GlyphQuad& letter : layout.Glyphs()) {
        const Vector2 foot = FootOf(letter);
        const float along = (foot.x - span.x) / span.width;
        const float lift = curve.Evaluate(along) * scale;
        // A second sample slightly further along gives the slope. Both legs are in layout units,
        // so a rise equal to the run leans the letter by 45 degrees.
        const float rise = curve.Evaluate(along + step) * scale - lift;
        Move(letter, foot + Vector2(0, lift), std::atan2(rise, step * span.width));
    }
}

void TextBending::AroundCircle(TextLayout& layout, float radius) {
    for (GlyphQuad& letter : layout.Glyphs()) {
        // Each line gets its own circle: with radius 100, a baseline at -20 winds at 80.
        const float lineRadius = radius + letter.baseline;
        if (lineRadius == 0) continue;
        const float fromTop = FootOf(letter).x / lineRadius;
        Move(letter, Vector2(std::sin(fromTop), std::cos(fromTop)) * lineRadius, -fromTop);
    }
}
