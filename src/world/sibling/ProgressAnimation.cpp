/*
 * Moves the parts of the field line's machines from a progress value. SetProgress is the guarded
 * way in and drops the call for an inactive part, while SetProgressInternal moves the part
 * unconditionally, so whoever calls it directly must check first. The spinning part and the wheel
 * remember their last input and turn by the difference; the header computes its angle afresh from
 * each progress.
 */
#include "world/sibling/ProgressAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/core/reflection/Describe.h"

namespace MarrokScripts::View {

DESCRIBE(AProgressAnimation) { type.Base<Component>(); }

void AProgressAnimation::SetProgress(float p) {
    if (IsActiveAndEnabled()) SetProgressInternal(p);
}

DESCRIBE(CombineElementRotationAnimation) {
    type.Base<AProgressAnimation>()
        .Field("rotationAxis", &CombineElementRotationAnimation::rotationAxis)
        .Field("rotatesPerCycle", &CombineElementRotationAnimation::rotatesPerCycle);
}

void CombineElementRotationAnimation::SetProgressInternal(float p) {
    // With 20 half turns per run, a step from 0.50 to 0.51 turns the part by 36 degrees. A
    // progress that falls turns it back.
    const float degrees = (p - _previous) * static_cast<float>(rotatesPerCycle) * 180;
    Node().SetLocalRotation(Node().LocalRotation() * Math::AngleAxis(degrees, rotationAxis));
    _previous = p;
}

DESCRIBE(LargeGrainCombineHeaderAnimation) {
    type.Base<AProgressAnimation>()
        .Field("rotationAxis", &LargeGrainCombineHeaderAnimation::rotationAxis)
        .Field("fromRotation", &LargeGrainCombineHeaderAnimation::fromRotation)
        .Field("toRotation", &LargeGrainCombineHeaderAnimation::toRotation)
        .Field("rotatesPerCycle", &LargeGrainCombineHeaderAnimation::rotatesPerCycle);
}

void LargeGrainCombineHeaderAnimation::SetProgressInternal(float p) {
    const auto n = static_cast<float>(std::max(rotatesPerCycle, 1));
    // The place within the current swing, from 0 to 1. With two swings, a progress of 0.3 gives
    // 0.6, which is 20 percent of the way from fromRotation back to toRotation. The lower bound of
    // 1 on the count keeps 1 / n finite.
    const float q = std::fmod(p, 1 / n) * n;
    const Vector3 from = rotationAxis * fromRotation;
    const Vector3 to = rotationAxis * toRotation;
    Node().SetLocalEulerAngles(q <= 0.5f ? Math::Lerp(to, from, Math::Clamp01(2 * q))
                                         : Math::Lerp(from, to, Math::Clamp01((q - 0.5f) * 2)));
}

DESCRIBE(WheelAnimation) {
    type.Base<AProgressAnimation>()
        .Field("rotationAxis", &WheelAnimation::rotationAxis)
        .Field("radius", &WheelAnimation::radius);
}

void WheelAnimation::SetProgressInternal(float) {
    const Vector3 position = Node().Position();
    const float travelled = glm::length(position - _lastPosition);
    const float degrees = travelled * 180 / (2 * std::numbers::pi_v<float> * radius);
    Node().SetLocalRotation(Node().LocalRotation() * Math::AngleAxis(degrees, rotationAxis));
    _lastPosition = position;
}

}  // namespace MarrokScripts::View
