#pragma once

#include "economy/transport/TrainTrack.h"
#include "engine/scene/Component.h"

// How a vehicle shows its load. A look overrides what it can show.
class ATransportLoadingVisuals : public Component {
    REFLECTED(ATransportLoadingVisuals);

    virtual void SetContainerLoading(bool isLoading, bool unload) {}
    virtual void SetLoadingProgress(float progress, bool unload) = 0;
    virtual void SetContainerActive(bool active) {}
};

// One vehicle on a train's track; in a club, a waiter. Its parent lies at the site's origin.
class TrainCartView : public Component {
    REFLECTED(TrainCartView);

    float GetLength() const { return _length; }
    ATransportLoadingVisuals& LoadingVisuals() const { return *_loadingVisuals; }

    const TrainTrack::CurvePoint& GetCurvePoint() const { return _currentPoint; }
    void SetTrackPoint(const TrainTrack::CurvePoint& point);

private:
    float _length = 20;
    Ref<ATransportLoadingVisuals> _loadingVisuals;
    TrainTrack::CurvePoint _currentPoint;
};
