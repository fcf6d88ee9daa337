/*
 * Registers the vehicle components and places a vehicle on its track.
 */
#include "world/train/TrainCartView.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(ATransportLoadingVisuals) { type.Base<Component>(); }

DESCRIBE(TrainCartView) {
    type.Base<Component>()
        .Field("length", &TrainCartView::_length)
        .Field("loadingVisuals", &TrainCartView::_loadingVisuals);
}

void TrainCartView::SetTrackPoint(const TrainTrack::CurvePoint& point) {
    _currentPoint = point;
    Node().SetLocalPosition(point.Position);
    // A zero direction can't be looked along, so the vehicle then faces forward.
    Node().SetLocalRotation(Math::LookRotation(point.Direction == Vector3() ? Math::Forward : point.Direction));
}
