/*
 * Joins the start, the crane loop, the outbound stations, the end loop and the return stations
 * into one closed spline, and answers questions about places on it by distance from the start.
 * Laying the track also records each station's distance in one table per direction, which the
 * station queries then read. Loop points must be set before the stations, since only setting the
 * stations rebuilds the curve.
 */
#include "economy/transport/TrainTrack.h"

#include <algorithm>

namespace {

std::vector<SplinePoint> Corners(std::span<const Vector3> positions) {
    std::vector<SplinePoint> points;
    for (const Vector3& position : positions) points.push_back({position});
    return points;
}

}  // namespace

void TrainTrack::SetLoopsData(std::vector<SplinePoint> craneLoopPoints, std::vector<SplinePoint> endLoopPoints) {
    _craneLoopPoints = std::move(craneLoopPoints);
    _endLoopPoints = std::move(endLoopPoints);
}

void TrainTrack::SetTrainStationsPoints(Vector3 cranePosition, std::span<const Vector3> stationsForward,
                                        std::span<const Vector3> stationsBack, Vector3 distanceToLastIsland) {
    // Shifts a copy, so the stored loop stays relative to its island and repeated laying does not
    // add up the offsets.
    std::vector<SplinePoint> endLoop = _endLoopPoints;
    for (SplinePoint& point : endLoop) point.position += distanceToLastIsland;
    Lay({cranePosition}, Corners(stationsForward), endLoop, Corners(stationsBack));
}

void TrainTrack::Lay(const SplinePoint& start, std::span<const SplinePoint> forward,
                     std::span<const SplinePoint> endLoop, std::span<const SplinePoint> back) {
    std::vector points{start};
    for (const auto part : {std::span<const SplinePoint>(_craneLoopPoints), forward, endLoop, back})
        points.insert(points.end(), part.begin(), part.end());
    // Counted before the points are moved into the spline.
    const auto count = static_cast<int>(points.size());
    _curve = Spline(std::move(points), true);

    auto& [out, home] = _stationDistances;
    // Entry 0 of both tables is the start of the track, so the first line is entry 1.
    out = home = {0};
    const int firstStation = 1 + static_cast<int>(_craneLoopPoints.size());
    for (int i = 0; i < std::ssize(forward); ++i) out.push_back(_curve.DistanceOfPoint(firstStation + i));
    // Return stations are laid farthest first, so reading from the end puts the first line at
    // entry 1: of 10 points, that is point 9.
    for (int i = 0; i < std::ssize(back); ++i) home.push_back(_curve.DistanceOfPoint(count - 1 - i));
}

float TrainTrack::Wrap(float distance) const {
    const float total = GetTotalDistance();
    if (total <= 0) return 0;
    const float wrapped = Math::Repeat(distance, total);
    // Rounding can turn a tiny negative distance into the full length; returning 0 then keeps the
    // result below the total.
    return wrapped < total ? wrapped : 0;
}

Vector3 TrainTrack::CalcPositionByDistance(float distance) const { return _curve.PositionAt(distance); }

Vector3 TrainTrack::CalcTangentByDistance(float distance) const { return _curve.TangentAt(distance); }

Vector3 TrainTrack::CalcPositionByClosestPoint(Vector3 point, float& distance) const {
    distance = _curve.ClosestDistance(point);
    return _curve.PositionAt(distance);
}

TrainTrack::CurvePoint TrainTrack::GetCurvePointFromDistance(float distance, float trainCarLength) const {
    const Vector3 front = _curve.PositionAt(distance);
    // The heading is the chord from one car length behind to the front, not the tangent at the
    // front.
    return {front, Math::Normalized(front - _curve.PositionAt(distance - trainCarLength)), Wrap(distance)};
}

float TrainTrack::GetStationDistance(int currentIndex, int nextIndex, float progress, TrainDirection direction) const {
    const std::vector<float>& stations = _stationDistances[static_cast<int>(direction)];
    if (stations.empty()) return 0;
    // Negative indices mean the start, and those past the last station begin again: with 3
    // entries, index 3 is the start.
    const auto station = [&](int index) { return std::max(index, 0) % stations.size(); };
    // The cranes lie at the start of the track on the way out, and at its end on the way home.
    const float end = station(nextIndex) == 0 ? GetTotalDistance() : stations[station(nextIndex)];
    // Halfway between stations at 30 and 60 this gives 45. The full length itself wraps to 0.
    return Wrap(progress >= 1 ? end : Math::Lerp(stations[station(currentIndex)], end, progress));
}

TrainTrack::CurvePoint TrainTrack::GetCurvePoint(int currentIndex, int nextIndex, float progress, float trainCarLength,
                                                 TrainDirection direction) const {
    return GetCurvePointFromDistance(GetStationDistance(currentIndex, nextIndex, progress, direction), trainCarLength);
}
