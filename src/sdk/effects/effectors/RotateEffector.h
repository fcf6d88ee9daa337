#pragma once

#include <vector>

#include "sdk/effects/effectors/TransformEffector.h"

namespace Helvanta::Effects {

namespace Internal {

struct RotateEffectorData : EffectorData {
    REFLECTED(RotateEffectorData);
    const ClassType& InstanceType() const override;

    // Euler angles in degrees.
    Vector3 StartRotation() const { return VectorAt(0); }
    Vector3 TargetRotation() const { return VectorAt(1); }
};

}  // namespace Internal

// Turns its object from one set of angles to another through control rotations at most about 80 degrees apart, so
// that a large turn keeps its direction.
class RotateEffector : public TransformEffector {
    REFLECTED(RotateEffector);

    bool AssignData(std::shared_ptr<Internal::EffectorData> data) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override { ProcessPlayForward(1 - t, transition); }
    void Reset() override;

    const std::vector<Quaternion>& ControlPoints() const { return _controlPoints; }

    std::shared_ptr<Internal::RotateEffectorData> Data;

private:
    void BuildControlPoints();

    std::vector<Quaternion> _controlPoints;
};

}  // namespace Helvanta::Effects
