#pragma once

#include "economy/transport/AssemblyTrain.h"

class SceneObject;
class TrainCartView;

// The view of a site's trains. Index 0 is the main train, and the bonus trains follow.
class IAssemblyTrainView {
public:
    virtual ~IAssemblyTrainView() = default;

    virtual void SetLocomotivePrefab(int trainIdx, const Ref<TrainCartView>& original) = 0;
    virtual void SetCartPrefab(const Ref<TrainCartView>& original) = 0;
    virtual void SetNumCars(int trainIdx, int numCars) = 0;

    virtual void SetLevel(int trainIdx, int level) = 0;
    virtual void SetCargo(int trainIdx, BigValue cargo) = 0;
    virtual void SetCapacity(int trainIdx, BigValue capacity) = 0;
    virtual void SetStatus(int trainIdx, TrainStatus status) = 0;
    virtual void SetTrainTrackPosition(int trainIdx, const TrainTrack& track, float distance) = 0;
    virtual void Reset() = 0;

    virtual Ref<SceneObject> AssemblyLocomotiveTransform() const = 0;
    // For the camera, while the train's window is open.
    virtual Vector3 ZoomCameraOffset() const = 0;
};
