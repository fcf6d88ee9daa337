#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Spline.h"

enum class TrainDirection { FromCrane = 0, ToCrane = 1 };

// A train's closed route in site space: from the cranes past the stations, round the last island and back.
// The train's state machine lays it; views ask it where a distance is. Until it is laid it has no length.
class TrainTrack {
public:
    struct CurvePoint {
        Vector3 Position{};
        // A unit vector from one car length behind, or zero.
        Vector3 Direction{};
        float Distance = 0;
    };

    virtual ~TrainTrack() = default;

    // Kept for the next SetTrainStationsPoints.
    void SetLoopsData(std::vector<SplinePoint> craneLoopPoints, std::vector<SplinePoint> endLoopPoints);
    // Lays the route anew. Both lists are in the order of travel.
    virtual void SetTrainStationsPoints(Vector3 cranePosition, std::span<const Vector3> stationsForward,
                                        std::span<const Vector3> stationsBack, Vector3 distanceToLastIsland);

    float GetTotalDistance() const { return _curve.Length(); }
    int GetCurvePointCount() const { return static_cast<int>(_curve.Points().size()); }
    // Distances wrap around, in both directions.
    float Wrap(float distance) const;
    Vector3 CalcPositionByDistance(float distance) const;
    Vector3 CalcTangentByDistance(float distance) const;
    Vector3 CalcPositionByClosestPoint(Vector3 point, float& distance) const;
    CurvePoint GetCurvePointFromDistance(float distance, float trainCarLength) const;

    // Part of the way between two stations of one direction. Station 0 is the cranes; station 1, the first line.
    float GetStationDistance(int currentIndex, int nextIndex, float progress, TrainDirection direction) const;
    CurvePoint GetCurvePoint(int currentIndex, int nextIndex, float progress, float trainCarLength,
                             TrainDirection direction) const;

protected:
    // The route is `start`, the crane loop, `forward`, `endLoop` and `back`.
    void Lay(const SplinePoint& start, std::span<const SplinePoint> forward, std::span<const SplinePoint> endLoop,
             std::span<const SplinePoint> back);

private:
    std::vector<SplinePoint> _craneLoopPoints;
    std::vector<SplinePoint> _endLoopPoints;
    Spline _curve;
    // By direction: the distance of each station, the cranes first and then the lines by index.
    std::vector<float> _stationDistances[2];
};
