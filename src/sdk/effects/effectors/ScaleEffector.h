/*
 * Holds the end scales of a scale effect behind accessors over numbered value slots, and plays
 * between them. The data resolves unified or per-axis values to plain vectors, so the effector
 * deals only with those. Reversed play is forward play with the progress turned round.
 */
#pragma once

#include "sdk/effects/effectors/TransformEffector.h"

namespace Helvanta::Effects {

namespace Internal {

struct ScaleEffectorData : EffectorData {
    REFLECTED(ScaleEffectorData);
    const ClassType& InstanceType() const override;

    bool UseUnifiedScale() const { return IntAt(0) != 0; }
    // Reports a factor on the rest scale instead of an absolute scale.
    bool UseRelativeScale();
    void SetUseRelativeScale(bool relative);
    float UnifiedFrom() const { return FloatAt(0); }
    float UnifiedTo() const { return FloatAt(1); }
    Vector3 CustomFrom() const { return VectorAt(0); }
    Vector3 CustomTo() const { return VectorAt(1); }
    // A unified value of 2 becomes (2, 2, 2). ReflectedTo tests the same flag, so both ends are of
    // one kind.
    Vector3 ReflectedFrom() const { return UseUnifiedScale() ? Vector3(UnifiedFrom()) : CustomFrom(); }
    Vector3 ReflectedTo() const { return UseUnifiedScale() ? Vector3(UnifiedTo()) : CustomTo(); }
};

}  // namespace Internal

class ScaleEffector : public TransformEffector {
    REFLECTED(ScaleEffector);

    bool AssignData(std::shared_ptr<Internal::EffectorData> data) override;
    void ProcessPlayForward(float t, bool transition) override;
    void ProcessPlayReversed(float t, bool transition) override { ProcessPlayForward(1 - t, transition); }
    void Reset() override;

    std::shared_ptr<Internal::ScaleEffectorData> Data;

private:
    void Report(Vector3 scale);
};

}  // namespace Helvanta::Effects
