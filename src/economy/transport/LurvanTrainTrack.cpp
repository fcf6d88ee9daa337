/*
 * Builds the two lanes by shifting outbound stops by minus the lane offset and return stops by
 * plus it, swapping the control points because the return lane is travelled the other way.
 */
#include "economy/transport/LurvanTrainTrack.h"

void LurvanTrainTrack::SetTrainStationsPoints(Vector3 cranePosition, std::span<const Vector3> stationsForward,
                                              std::span<const Vector3> stationsBack, Vector3) {
    std::vector<SplinePoint> forward;
    for (const Vector3& stop : stationsForward)
        forward.push_back({stop - _lanes.offset, _lanes.controlFirstLocal, _lanes.controlSecondLocal});
    std::vector<SplinePoint> back;
    for (const Vector3& stop : stationsBack)
        back.push_back({stop + _lanes.offset, _lanes.controlSecondLocal, _lanes.controlFirstLocal});
    // The empty end loop joins the last outbound point directly to the first return point.
    Lay({cranePosition, _lanes.craneFL, _lanes.craneSL}, forward, {}, back);
}
