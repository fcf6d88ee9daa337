#pragma once

#include "sdk/effects/effectors/TransformEffector.h"

namespace Helvanta::Effects {

namespace Internal {

struct ShakeEffectorData : EffectorData {
    REFLECTED(ShakeEffectorData);
    const ClassType& InstanceType() const override;

    // Legs over the run.
    int OctaveCount() const { return IntAt(0); }
    Vector3 PositionAmplitude() const { return VectorAt(0); }
    // Degrees per axis.
    Vector3 RotationAmplitude() const { return VectorAt(1); }
};

}  // namespace Internal

// Shakes its object from one random point to the next, in legs whose reach shrinks to nothing over the run; the
// turn changes direction every leg.
class ShakeEffector : public TransformEffector {
    REFLECTED(ShakeEffector);

    bool AssignData(std::shared_ptr<Internal::EffectorData> data) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;

    int CurrentOctave() const { return _currentOctave; }
    Vector3 PositionTarget() const { return _positionTargetPoint; }

    std::shared_ptr<Internal::ShakeEffectorData> Data;

private:
    void Recalculate(float progress);
    void Apply(float legProgress);
    void ReportRest();

    int _currentOctave = 0;
    float _currentOctaveProgress = 0;
    Vector3 _lastPositionOnSphere{0};
    Vector3 _lastRotationSigns{0};
    Vector3 _positionTargetPoint{0};
    Vector3 _positionOriginPoint{0};
    Vector3 _positionOffset{0};
    Quaternion _rotationTarget{1, 0, 0, 0};
    Quaternion _rotationOrigin{1, 0, 0, 0};
    Quaternion _rotationOffset{1, 0, 0, 0};
};

}  // namespace Helvanta::Effects
