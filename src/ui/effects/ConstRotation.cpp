/*
 * Advances the angles by the frame's time, starting from those the object had when enabled.
 */
#include "ui/effects/ConstRotation.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(ConstRotation) { type.Base<Component>().Field("axis", &ConstRotation::_axis); }

void ConstRotation::Update() {
    // The result is never negative: -10 becomes 350.
    _angles = glm::mod(_angles + _axis * Time::DeltaTime(), 360.0f);
    Node().SetLocalEulerAngles(_angles);
}
