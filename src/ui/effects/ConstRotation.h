#pragma once

#include "engine/scene/Component.h"

// Spins its object, by degrees a second about each of its axes.
class ConstRotation : public Component {
    REFLECTED(ConstRotation);

    // It holds where it is while it rests.
    bool OnlyShows() const override { return true; }

private:
    void OnEnable() override { _angles = Node().LocalEulerAngles(); }
    void Update() override;

    Vector3 _axis;
    // Kept here, as angles read back from a rotation fold over past a quarter turn about x.
    Vector3 _angles;
};
