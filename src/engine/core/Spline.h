#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

// A point on a path, with the Bezier handles before and after it, both relative to it. Zero handles make a corner.
struct SplinePoint {
    REFLECTED_RECORD(SplinePoint);

    Vector3 position{};
    Vector3 handleIn{};
    Vector3 handleOut{};
};

// An open or closed Bezier path, addressed by the distance along it, in whatever space its points are given.
// Distances wrap around a closed path and are clamped to an open one.
class Spline {
    REFLECTED_RECORD(Spline);

    Spline() = default;
    explicit Spline(std::vector<SplinePoint> points, bool closed = false);
    // Straight lines between the positions.
    static Spline Polyline(const std::vector<Vector3>& positions, bool closed = false);
    // A smooth path through them.
    static Spline Through(const std::vector<Vector3>& positions, bool closed = false);

    const std::vector<SplinePoint>& Points() const { return _points; }
    void SetPoints(std::vector<SplinePoint> points);
    bool IsClosed() const { return _closed; }
    void SetClosed(bool closed);

    float Length() const { return _samples.empty() ? 0 : _samples.back().distance; }
    float DistanceOfPoint(int index) const;

    Vector3 PositionAt(float distance) const;
    // A unit vector; zero on a path without length.
    Vector3 TangentAt(float distance) const;
    Vector3 PositionAtRatio(float ratio) const { return PositionAt(ratio * Length()); }
    Vector3 TangentAtRatio(float ratio) const { return TangentAt(ratio * Length()); }

    // Where the path comes nearest to `point`; the earliest such place if there are several.
    float ClosestDistance(Vector3 point) const;
    Vector3 ClosestPoint(Vector3 point) const { return PositionAt(ClosestDistance(point)); }

private:
    struct Sample {
        Vector3 position;
        Vector3 tangent;
        float distance;
    };

    void Measure();
    void AddSection(const SplinePoint& from, const SplinePoint& to);
    Sample SampleAt(float distance) const;

    std::vector<SplinePoint> _points;
    bool _closed = false;
    std::vector<Sample> _samples;
    std::vector<float> _pointDistances;
};
