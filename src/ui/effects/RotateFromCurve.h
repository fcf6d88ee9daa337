#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

// Turns its object in the plane of the screen along a curve of degrees over the seconds since it was enabled.
class RotateFromCurve : public Component {
    REFLECTED(RotateFromCurve);

    void Restart() { _time = 0; }
    // It holds where it is while it rests, and goes on from there.
    bool OnlyShows() const override { return true; }

private:
    void OnEnable() override { Restart(); }
    void Update() override;

    Curve _curve;
    float _time = 0;
};
