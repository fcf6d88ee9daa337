/*
 * Builds the triangles of the basic shapes. Boxes, prisms, stars and tubes are stacks of outlines
 * that Loft joins; shapes with an axis are profiles of (distance from the axis, height) that Lathe
 * sweeps about y; flat shapes and lights are put together directly. Their triangles come from
 * AddFace, which gives a polygon corners of its own with one flat normal, or from AddStrip, which
 * joins two rows of corners whose normals are given. Both append to `_corners` and `_indices`,
 * three indices to a triangle. Outlines and profiles may shrink to a point, as both methods leave
 * out the triangles that collapse.
 */
#include "engine/render/mesh/Surface.h"

#include <algorithm>
#include <numeric>

namespace {

// Points closer than this count as one; its square is the smallest area a face may have.
constexpr float Tiny = 1e-5f;
// A profile that bends more sharply than this (the cosine of 50 degrees) keeps its crease when shaded smoothly.
constexpr float CreaseCosine = 0.64f;

bool Coincide(Vector3 a, Vector3 b) { return glm::length(a - b) < Tiny; }

// The direction away from the axis at one step of a sweep. A full sweep has a flat side towards +z.
Vector3 Outward(const Surface::Sweep& sweep, float step) {
    // An arc of 90 degrees runs from -45 to 45, centred on +z. A full sweep of four sides starts
    // at -45 as well, so its first side faces +z.
    const float start = sweep.arc < 360 ? -sweep.arc / 2 : -180.0f / sweep.sides;
    const float angle = glm::radians(start + sweep.arc * step / sweep.sides);
    return {std::sin(angle), 0, std::cos(angle)};
}

Vector3 Swept(Vector2 point, Vector3 outward) { return outward * point.x + Math::Up * point.y; }

// Returns one corner more than there are sides. On a full sweep the last lies on the first, which
// closes the strip. A point on the axis still gets a corner for every side, each with its own
// normal.
std::vector<Surface::Corner> Circle(Vector2 point, Vector2 normal, float strength, const Surface::Sweep& sweep) {
    std::vector<Surface::Corner> corners;
    for (int side = 0; side <= sweep.sides; ++side) {
        const Vector3 outward = Outward(sweep, side);
        corners.push_back({Swept(point, outward), Swept(normal, outward), strength});
    }
    return corners;
}

// Includes both ends, so it returns steps + 1 points. The angle starts at +x, so -90 is the bottom
// and 90 the top. The cosine there is not exactly 0 in floating point, which is one reason to
// compare places with Coincide.
std::vector<Vector2> Arc(Vector2 center, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vector2> points;
    for (int step = 0; step <= steps; ++step) {
        const float angle = glm::radians(Math::LerpUnclamped(fromDegrees, toDegrees, float(step) / steps));
        points.push_back(center + radius * Vector2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// Points to the right of the way the profile runs: going up from (1, 0) to (1, 2) gives (1, 0),
// away from the axis. Profiles must therefore climb on their outer side.
Vector2 ProfileNormal(std::span<const Vector2> profile, std::size_t segment) {
    const Vector2 along = profile[segment + 1] - profile[segment];
    return Vector2(Math::Normalized({along.y, -along.x, 0}));
}

// Both segments at a bend get the same average, so the shading runs through. A sphere of 5 rings
// bends by 36 degrees (cosine 0.81) and is softened; one of 3 rings bends by 60 (cosine 0.5) and
// keeps its creases.
Vector2 Softened(Vector2 normal, Vector2 neighbour) {
    return glm::dot(normal, neighbour) > CreaseCosine ? glm::normalize(normal + neighbour) : normal;
}

// Twice the outline's area, along its normal.
Vector3 AreaVector(const std::vector<Vector3>& outline) {
    // Sums a fan from the first point. Triangles that turn the other way subtract, so it holds for
    // outlines with dents too. Fewer than three points give zero.
    Vector3 sum;
    for (std::size_t i = 2; i < outline.size(); ++i)
        sum += glm::cross(outline[i - 1] - outline[0], outline[i] - outline[0]);
    return sum;
}

// Cuts off one convex corner after another.
std::vector<std::uint32_t> Triangulate(const std::vector<Vector3>& outline, Vector3 normal) {
    // The corners not yet cut off. Each round removes one, so n points make n - 2 triangles.
    std::vector<std::uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0u);
    // Positive if the three points turn the same way as the outline does.
    const auto turn = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return glm::dot(glm::cross(outline[b] - outline[a], outline[c] - outline[a]), normal);
    };
    const auto cornerAt = [&](std::size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](std::size_t i) {
        const auto [a, b, c] = cornerAt(i);
        // An ear bulges outwards and has none of the other remaining points inside it or on its
        // edges.
        return turn(a, b, c) > 0 && std::ranges::none_of(left, [&](std::uint32_t p) {
                   return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
               });
    };

    std::vector<std::uint32_t> indices;
    while (left.size() >= 3) {
        // The search stops at the last corner even if that is no ear, so each round cuts one and
        // the loop ends for any outline. A square gives (3, 0, 1), then (3, 1, 2).
        std::size_t ear = 0;
        while (ear + 1 < left.size() && !isEar(ear)) ++ear;
        std::ranges::copy(cornerAt(ear), std::back_inserter(indices));
        left.erase(left.begin() + ear);
    }
    return indices;
}

// A rectangle with its corners cut off, clockwise from above.
std::vector<Vector3> CutRectangle(Vector2 half, float cut, float y) {
    // With a cut of 0 the eight points coincide in pairs. They are kept so that Loft can pair them
    // with a cut outline; AddFace merges them.
    const Vector2 in = half - cut;
    return {{-in.x, y, half.y}, {in.x, y, half.y},   {half.x, y, in.y},   {half.x, y, -in.y},
            {in.x, y, -half.y}, {-in.x, y, -half.y}, {-half.x, y, -in.y}, {-half.x, y, in.y}};
}

}  // namespace

Surface Surface::Box(Vector3 size, float bevel, Vector2 taper) {
    const Vector2 half(size.x / 2, size.z / 2);
    const float top = size.y / 2;
    // Half the shortest side at most, or the drawn-in rectangles would turn inside out.
    bevel = std::min({bevel, half.x, half.y, top});
    // The bottom face, the lower and upper ends of the walls, and the top face. Without a bevel,
    // the outer two equal their neighbours and Loft skips the steps between.
    std::vector<Outline> outlines{CutRectangle(half - bevel, 0, -top), CutRectangle(half, bevel, bevel - top),
                                  CutRectangle(half, bevel, top - bevel), CutRectangle(half - bevel, 0, top)};
    for (Outline& outline : outlines) {
        for (Vector3& point : outline) {
            // Goes by height, so a taper of 0.5 has scaled the middle by 0.75, and the bevels
            // follow the slope.
            const Vector2 scale = Math::Lerp(Vector2(1), taper, Math::InverseLerp(-top, top, point.y));
            point *= Vector3(scale.x, 1, scale.y);
        }
    }
    return Loft(outlines);
}

Surface Surface::Prism(std::vector<Vector2> outline, float height, float taper) {
    Outline bottom, top;
    for (const Vector2& point : outline) {
        bottom.emplace_back(point.x, -height / 2, point.y);
        top.emplace_back(point.x * taper, height / 2, point.y * taper);
    }
    // The outline may be written either way round. Both are reversed, to keep their points paired.
    // The bottom is tested because the taper can shrink the top to nothing.
    if (AreaVector(bottom).y < 0) {
        std::ranges::reverse(bottom);
        std::ranges::reverse(top);
    }
    return Loft({bottom, top});
}

Surface Surface::Star(int points, float radius, float innerRadius, float height) {
    // Five points make ten steps and eleven points, the last of which repeats the first and is
    // dropped. Even ones become the tips, 72 degrees apart, odd ones the notches.
    std::vector<Vector2> outline = Arc({}, 1, 90, 450, points * 2);
    outline.pop_back();
    for (std::size_t i = 0; i < outline.size(); ++i) outline[i] *= i % 2 == 0 ? radius : innerRadius;
    return Prism(std::move(outline), height);
}

Surface Surface::Lathe(std::span<const Vector2> profile, Sweep sweep) {
    Surface surface;
    // Each segment has corners of its own, so a bend can hold two normals where it needs a crease.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 normal = ProfileNormal(profile, i);
        const Vector2 below = i > 0 ? Softened(normal, ProfileNormal(profile, i - 1)) : normal;
        const Vector2 above = i + 2 < profile.size() ? Softened(normal, ProfileNormal(profile, i + 1)) : normal;
        const auto lower = Circle(profile[i], below, 1, sweep);
        const auto upper = Circle(profile[i + 1], above, 1, sweep);
        // A level segment is a strip even in flat shading, as its sides lie in one plane and can
        // do with shared corners.
        if (sweep.smooth || std::abs(normal.x) < Tiny) {
            surface.AddStrip(lower, upper);
            continue;
        }
        for (int s = 0; s < sweep.sides; ++s) {
            surface.AddFace({lower[s].position, lower[s + 1].position, upper[s + 1].position, upper[s].position});
        }
    }
    // An open arc shows its inside, so the profile closes it at both cuts. The second is reversed
    // to face the opposite way.
    if (sweep.arc < 360) {
        Outline start, end;
        for (const Vector2& point : profile) start.push_back(Swept(point, Outward(sweep, 0)));
        for (const Vector2& point : profile) end.insert(end.begin(), Swept(point, Outward(sweep, sweep.sides)));
        surface.AddFace(std::move(start));
        surface.AddFace(std::move(end));
    }
    return surface;
}

Surface Surface::Cylinder(float radius, float topRadius, float height, float bevel, Sweep sweep) {
    const float top = height / 2;
    bevel = std::min({bevel, topRadius, height});
    // Starting on the axis gives the bottom its lid. Radius 1, height 2 and bevel 0.2 make (0,
    // -1), (1, -1), (1, 0.8), (0.8, 1), (0, 1).
    std::vector<Vector2> profile{{0, -top}, {radius, -top}, {topRadius, top - bevel}};
    if (bevel > 0) profile.emplace_back(topRadius - bevel, top);
    // If the bevel, or a cone's slope, has already reached the axis, there is no lid left to add.
    if (topRadius > bevel) profile.emplace_back(0, top);
    return Lathe(profile, sweep);
}

Surface Surface::Sphere(float radius, int rings, Sweep sweep) { return Lathe(Arc({}, radius, -90, 90, rings), sweep); }

Surface Surface::Dome(float radius, int rings, Sweep sweep) {
    std::vector<Vector2> profile = Arc({}, radius, 0, 90, rings);
    // The origin in front of the curve closes the underside with a flat disc at y = 0.
    profile.insert(profile.begin(), Vector2());
    return Lathe(profile, sweep);
}

Surface Surface::Torus(float radius, float thickness, int rings, Sweep sweep) {
    // Starts and ends on the inner side of the ring, where the first and last segments meet
    // without softening.
    return Lathe(Arc({radius, 0}, thickness / 2, -180, 180, rings), sweep);
}

Surface Surface::Tube(std::span<const Vector3> path, float radius, float endRadius, int sides) {
    std::vector<Outline> outlines;
    Quaternion frame;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // At either end of the path one of the two directions is zero and the other alone counts;
        // in between, the ring stands halfway between them.
        const Vector3 before = Math::Normalized(path[i] - path[i > 0 ? i - 1 : i]);
        const Vector3 after = Math::Normalized(path[std::min(i + 1, path.size() - 1)] - path[i]);
        // Zero where the path doubles straight back or stays in place; the ring then keeps the
        // frame of the one before.
        const Vector3 along = Math::Normalized(before + after);
        // Each ring turns as little as it can from the one before, so that the tube does not twist.
        if (along != Vector3()) frame = Quaternion(frame * Math::Up, along) * frame;
        // Goes by the number of the point, not by the distance: from 1 to 0.4 over three points,
        // the middle is 0.7 wherever it lies.
        const float width = Math::Lerp(radius, endRadius, float(i) / (path.size() - 1));
        Outline& outline = outlines.emplace_back();
        for (int side = 0; side < sides; ++side) outline.push_back(path[i] + frame * Outward({sides}, side) * width);
    }
    return Loft(outlines);
}

Surface Surface::Plane(Vector2 size) {
    Surface surface;
    surface.AddFace(CutRectangle(size / 2.0f, 0, 0));
    return surface;
}

Surface Surface::Disc(float radius, float innerRadius, Sweep sweep) {
    Surface surface;
    surface.AddStrip(Circle({radius, 0}, {0, 1}, 1, sweep), Circle({innerRadius, 0}, {0, 1}, 1, sweep));
    return surface;
}

Surface Surface::Glow(float radius, float core, Sweep sweep) {
    // The strength rises from 0 at the rim to 1 in the centre. A straight rise would be 0.5
    // halfway; the knee's 0.35 lies below that.
    const auto circle = [&](float share, float strength) {
        return Circle({radius * share, 0}, {0, 1}, strength, sweep);
    };
    // Without a core, a knee halfway out keeps the light from looking like a cone.
    const auto knee = core > 0 ? circle(core, 1) : circle(0.5f, 0.35f);
    Surface surface;
    surface.AddStrip(circle(1, 0), knee);
    surface.AddStrip(knee, circle(0, 1));
    return surface;
}

Surface Surface::SoftPlane(Vector2 size, float blur) {
    const Outline inner = CutRectangle(size / 2.0f, 0, 0);
    // As the cut equals the blur, the straight edges stay as long as the plane's: the rim has a
    // rectangle along each side and a triangle at each corner.
    const Outline outer = CutRectangle(size / 2.0f + blur, blur, 0);
    std::vector<Corner> rim, edge;
    // One step past the end, to return to the first point and close the rim.
    for (std::size_t i = 0; i <= inner.size(); ++i) {
        rim.push_back({outer[i % inner.size()], Math::Up, 0});
        edge.push_back({inner[i % inner.size()], Math::Up, 1});
    }
    Surface surface = Plane(size);
    surface.AddStrip(rim, edge);
    return surface;
}

Surface Surface::Beam(float radius, float topRadius, float length, Sweep sweep) {
    Surface surface;
    surface.AddStrip(Circle({radius, -length}, {1, 0}, 0, sweep), Circle({topRadius, 0}, {1, 0}, 1, sweep));
    return surface;
}

// Counts all corners, including those that no triangle uses any more, so removing the underside
// does not change it.
Bounds Surface::GetBounds() const {
    if (_corners.empty()) return {};
    Vector3 min = _corners[0].position, max = min;
    for (const Corner& corner : _corners) {
        min = glm::min(min, corner.position);
        max = glm::max(max, corner.position);
    }
    return Bounds::FromCorners(min, max);
}

void Surface::RemoveUnderside() {
    const float bottom = GetBounds().Min().y + 1e-3f;
    // A triangle goes only if all its corners are at the bottom and face down; a slope that rises
    // from there stays. The corners themselves remain, so the other indices still hold.
    const auto isUnder = [&](std::uint32_t i) { return _corners[i].position.y < bottom && _corners[i].normal.y < 0; };
    std::vector<std::uint32_t> kept;
    for (auto triangle = _indices.begin(); triangle != _indices.end(); triangle += 3) {
        if (!std::all_of(triangle, triangle + 3, isUnder)) kept.insert(kept.end(), triangle, triangle + 3);
    }
    _indices = std::move(kept);
}

void Surface::AddBackFaces() {
    const auto corners = static_cast<std::uint32_t>(_corners.size());
    for (std::uint32_t i = 0; i < corners; ++i) {
        _corners.push_back({_corners[i].position, -_corners[i].normal, _corners[i].strength});
    }
    // Copying the indices from back to front also turns each triangle round: with four corners,
    // (0, 1, 2) adds (6, 5, 4). Counting down from the old size keeps the new ones from being
    // copied again.
    for (std::size_t i = _indices.size(); i-- > 0;) _indices.push_back(_indices[i] + corners);
}

// The outlines run clockwise seen from the last one, and all have the same number of points.
Surface Surface::Loft(const std::vector<Outline>& outlines) {
    Surface surface;
    for (std::size_t level = 0; level + 1 < outlines.size(); ++level) {
        const Outline& lower = outlines[level];
        const Outline& upper = outlines[level + 1];
        // Equal outlines would only make walls without height.
        if (lower == upper) continue;
        for (std::size_t i = 0; i < lower.size(); ++i) {
            const std::size_t next = (i + 1) % lower.size();
            surface.AddFace({lower[i], lower[next], upper[next], upper[i]});
        }
    }
    // Reversed, so that the first face looks away from the last.
    surface.AddFace(Outline(outlines.front().rbegin(), outlines.front().rend()));
    surface.AddFace(outlines.back());
    return surface;
}

void Surface::AddFace(Outline outline) {
    // A wall that narrows to a point arrives as four points, two of them alike, and leaves as a
    // triangle. `unique` compares neighbours only, so the last and the first are checked
    // separately.
    outline.erase(std::unique(outline.begin(), outline.end(), Coincide), outline.end());
    if (outline.size() > 1 && Coincide(outline.front(), outline.back())) outline.pop_back();
    const Vector3 area = AreaVector(outline);
    // Leaves before anything is added, and before a zero vector would be normalized.
    if (glm::length(area) < Tiny * Tiny) return;

    const Vector3 normal = glm::normalize(area);
    const auto first = static_cast<std::uint32_t>(_corners.size());
    for (const Vector3& point : outline) _corners.push_back({point, normal});
    for (const std::uint32_t index : Triangulate(outline, normal)) _indices.push_back(first + index);
}

void Surface::AddStrip(std::span<const Corner> lower, std::span<const Corner> upper) {
    // Both rows must be equally long, as corner i of one is joined to corner i of the other. With
    // four corners in each, the first step makes (0, 1, 4) and (1, 5, 4).
    const auto low = static_cast<std::uint32_t>(_corners.size());
    const auto up = static_cast<std::uint32_t>(low + lower.size());
    _corners.insert(_corners.end(), lower.begin(), lower.end());
    _corners.insert(_corners.end(), upper.begin(), upper.end());
    // Each of a step's two triangles is left out if its edge along the row has no length, so at
    // the tip of a cone only the first remains.
    for (std::uint32_t i = 0; i + 1 < lower.size(); ++i) {
        if (!Coincide(lower[i].position, lower[i + 1].position))
            _indices.insert(_indices.end(), {low + i, low + i + 1, up + i});
        if (!Coincide(upper[i].position, upper[i + 1].position))
            _indices.insert(_indices.end(), {low + i + 1, up + i + 1, up + i});
    }
}
