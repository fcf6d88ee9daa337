#pragma once

#include "sdk/effects/effectors/TransformEffector.h"

namespace Helvanta::Effects {

enum class SlideDirection { Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft, Custom };
DESCRIBE_ENUM(SlideDirection, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft, Custom);

namespace Internal {

struct SlideEffectorData : EffectorData {
    REFLECTED(SlideEffectorData);
    const ClassType& InstanceType() const override;

    SlideDirection Direction() const { return static_cast<SlideDirection>(IntAt(0)); }
    // Slides to just outside the canvas instead of by Offset.
    bool OffScreen() const { return IntAt(1) != 0; }
    Vector3 Offset() const { return VectorAt(0); }
    Vector3 CustomDirectionVector() const { return VectorAt(1); }
    Vector3 ReflectedDirection() const;
};

}  // namespace Internal

// Slides its object in from an offset, or from just outside its canvas, to where it rests.
class SlideEffector : public TransformEffector {
    REFLECTED(SlideEffector);

    bool AssignData(std::shared_ptr<Internal::EffectorData> data) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override;
    void Reset() override;

    std::shared_ptr<Internal::SlideEffectorData> Data;

private:
    void CalculateOrigin();
    Vector3 OffScreenOrigin();
    Vector3 SlideIn(float t) const { return _originPosition + (_targetPosition - _originPosition) * t; }
    Vector3 SlideOut(float t) const { return _targetPosition + (_originPosition - _targetPosition) * t; }

    Vector3 _targetPosition{0};
    Vector3 _originPosition{0};
    bool _isCalculated = false;
};

}  // namespace Helvanta::Effects
