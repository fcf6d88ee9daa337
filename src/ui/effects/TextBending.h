#pragma once

class Curve;
class TextLayout;
struct Rect;

// Ways to move the letters of a laid-out text. Each letter stays rigid and turns about the middle of its baseline.
namespace TextBending {

// Lifts the letters by `scale` times the curve, which runs from 0 to 1 across `span`, and leans them with its slope.
void AlongCurve(TextLayout& layout, const Curve& curve, float scale, const Rect& span);
// Winds the letters clockwise around the origin; x = 0 lands at the top.
void AroundCircle(TextLayout& layout, float radius);

}  // namespace TextBending
