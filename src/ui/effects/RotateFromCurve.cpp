/*
 * Adds up frame time and writes the curve's value at that time as the z angle, keeping x and y.
 */
#include "ui/effects/RotateFromCurve.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(RotateFromCurve) { type.Base<Component>().Field("_curve", &RotateFromCurve::_curve); }

void RotateFromCurve::Update() {
    _time += Time::DeltaTime();
    const Vector3 angles = Node().LocalEulerAngles();
    Node().SetLocalEulerAngles({angles.x, angles.y, _curve.Evaluate(_time)});
}
