/*
 * Computes a scale between two end values and reports it to the shared controller, either as a
 * factor or as an absolute scale. Play and reset both go through Report, which reads the mode on
 * each call, so they cannot disagree on it.
 */
#include "sdk/effects/effectors/ScaleEffector.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/effects/TransformationsController.h"

namespace Helvanta::Effects {

namespace Internal {
DESCRIBE(ScaleEffectorData) { type.Base<EffectorData>(); }
const ClassType& ScaleEffectorData::InstanceType() const { return ScaleEffector::StaticType(); }

bool ScaleEffectorData::UseRelativeScale() {
    IntAt(1);
    return intValues[1] != 0;
}

void ScaleEffectorData::SetUseRelativeScale(bool relative) { IntAt(1) = relative ? 1 : 0; }
}  // namespace Internal

DESCRIBE(ScaleEffector) { type.Base<TransformEffector>(); }

bool ScaleEffector::AssignData(std::shared_ptr<Internal::EffectorData> data) {
    return AssignTyped(data, Data, "ScaleEffectorData");
}

void ScaleEffector::Report(Vector3 scale) {
    Internal::TransformationsController& controller = Transform();
    if (Data->UseRelativeScale()) {
        controller.UpdateRelativeScale(TransformationId(), scale);
    } else {
        controller.SetAbsoluteScale(TransformationId(), scale);
    }
}

void ScaleEffector::ProcessPlayForward(float t, bool) {
    const Vector3 from = Data->ReflectedFrom();
    // t is not clamped here: from 1 to 3, t = 0.5 gives 2 and t = 1.1 gives 3.2, so an
    // overshooting t overshoots the scale.
    Report(from + (Data->ReflectedTo() - from) * t);
}

void ScaleEffector::Reset() { Report(Data->ReflectedFrom()); }

}  // namespace Helvanta::Effects
