#pragma once

#include "economy/site/SiteLayout.h"
#include "economy/transport/TrainTrack.h"

// A waiter's route: out on one side of the aisle and back on the other, turning at the last open stage.
class LurvanTrainTrack : public TrainTrack {
public:
    explicit LurvanTrainTrack(const LaneLayout& lanes) : _lanes(lanes) {}

    void SetTrainStationsPoints(Vector3 cranePosition, std::span<const Vector3> stationsForward,
                                std::span<const Vector3> stationsBack, Vector3 distanceToLastIsland) override;

private:
    LaneLayout _lanes;
};
