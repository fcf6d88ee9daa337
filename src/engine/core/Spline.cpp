/*
 * Flattens a Bezier path into samples that hold position, tangent and running distance, then
 * answers queries from those samples instead of the curve. The constructor and both setters end in
 * Measure, which rebuilds the samples section by section through AddSection, so the samples stay
 * in step with the points. Lookups by distance go through SampleAt, which searches the samples and
 * interpolates between two of them.
 */
#include "engine/core/Spline.h"

#include <algorithm>
#include <limits>

#include "engine/core/reflection/Describe.h"

namespace {

constexpr int StepsPerBend = 32;

}  // namespace

DESCRIBE(SplinePoint) {
    type.Field("position", &SplinePoint::position)
        .Field("handleIn", &SplinePoint::handleIn)
        .Field("handleOut", &SplinePoint::handleOut);
}

DESCRIBE(Spline) {
    type.Property("points", &Spline::Points, &Spline::SetPoints)
        .Property("closed", &Spline::IsClosed, &Spline::SetClosed);
}

Spline::Spline(std::vector<SplinePoint> points, bool closed) : _points(std::move(points)), _closed(closed) {
    Measure();
}

Spline Spline::Polyline(const std::vector<Vector3>& positions, bool closed) {
    std::vector<SplinePoint> points;
    for (const Vector3& position : positions) points.push_back({position});
    return Spline(std::move(points), closed);
}

Spline Spline::Through(const std::vector<Vector3>& positions, bool closed) {
    const int count = static_cast<int>(positions.size());
    const auto at = [&](int index) {
        // Adding count keeps the remainder from going negative: with 4 positions, index -1 becomes
        // 3. An open path repeats its end position instead.
        return positions[closed ? (index + count) % count : std::clamp(index, 0, count - 1)];
    };
    std::vector<SplinePoint> points;
    for (int i = 0; i < count; ++i) {
        // A sixth of the way between the two neighbours: for x at 0, 3 and 6 the middle handle is
        // 1, a third of the way to either side.
        const Vector3 handle = (at(i + 1) - at(i - 1)) / 6.0f;
        points.push_back({at(i), -handle, handle});
    }
    return Spline(std::move(points), closed);
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    _points = std::move(points);
    Measure();
}

void Spline::SetClosed(bool closed) {
    _closed = closed;
    Measure();
}

// An index out of range throws, a negative one too, since the cast makes it huge.
float Spline::DistanceOfPoint(int index) const { return _pointDistances.at(static_cast<std::size_t>(index)); }
Vector3 Spline::PositionAt(float distance) const { return SampleAt(distance).position; }
Vector3 Spline::TangentAt(float distance) const { return Math::Normalized(SampleAt(distance).tangent); }

float Spline::ClosestDistance(Vector3 point) const {
    float best = 0;
    float bestGap = std::numeric_limits<float>::infinity();
    for (std::size_t i = 1; i < _samples.size(); ++i) {
        const Sample& from = _samples[i - 1];
        const float length = _samples[i].distance - from.distance;
        // Two sections meet in samples at the same distance; skipping such a pair avoids a
        // division by zero.
        if (length <= 0) continue;
        const Vector3 direction = (_samples[i].position - from.position) / length;
        const float along = std::clamp(glm::dot(point - from.position, direction), 0.0f, length);
        const float gap = glm::distance(point, from.position + direction * along);
        if (gap < bestGap) {
            bestGap = gap;
            best = from.distance + along;
        }
    }
    return best;
}

void Spline::Measure() {
    _samples.clear();
    _pointDistances.clear();
    for (std::size_t i = 0; i < _points.size(); ++i) {
        // Length() is that of the sections added so far, which is where this point lies.
        _pointDistances.push_back(Length());
        if (_closed || i + 1 < _points.size()) AddSection(_points[i], _points[(i + 1) % _points.size()]);
    }
}

// Each section has samples of its own at both ends, so that the tangent can jump at a corner.
void Spline::AddSection(const SplinePoint& from, const SplinePoint& to) {
    const Vector3 a = from.position, b = a + from.handleOut, d = to.position, c = d + to.handleIn;
    const bool straight = a == b && c == d;
    // Coincident points without handles add no samples, so a path made only of them has length 0.
    if (straight && a == d) return;
    const int steps = straight ? 1 : StepsPerBend;
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps), u = 1 - t;
        const Vector3 position = u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
        // The derivative without its factor of 3, which normalizing would remove anyway.
        Vector3 tangent = Math::Normalized(u * u * (b - a) + 2 * u * t * (c - b) + t * t * (d - c));
        // At an end without a handle the curve stands still for an instant, heading for the other handle.
        if (tangent == Vector3(0)) tangent = Math::Normalized(c - b);
        // The first sample adds no distance, and must not ask for the last one, as there may be
        // none yet.
        const float gain = step == 0 ? 0 : glm::distance(_samples.back().position, position);
        _samples.push_back({position, tangent, Length() + gain});
    }
}

Spline::Sample Spline::SampleAt(float distance) const {
    if (Length() <= 0) return {_points.empty() ? Vector3(0) : _points.front().position, Vector3(0), 0};
    distance = _closed ? Math::Repeat(distance, Length()) : std::max(distance, 0.0f);
    // Finds the first sample strictly beyond the distance, so the divisor below is above zero. At
    // a corner this picks the later of the two samples, and with it the outgoing tangent.
    const auto next = std::ranges::upper_bound(_samples, distance, {}, &Sample::distance);
    if (next == _samples.begin()) return _samples.front();
    if (next == _samples.end()) return _samples.back();
    const Sample& from = *std::prev(next);
    const float t = (distance - from.distance) / (next->distance - from.distance);
    return {glm::mix(from.position, next->position, t), glm::mix(from.tangent, next->tangent, t), distance};
}
