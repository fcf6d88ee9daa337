#pragma once

#include <string>

#include "engine/scene/Component.h"

// Arranges its object's children evenly on a circle in the x-y plane, heads outwards.
class PlaceInCircle : public Component {
    REFLECTED(PlaceInCircle);

    void PositionsAroundCircle();
    // Numbers them from 0.
    void RenamePoints(const std::string& name);

private:
    float _radius = 10;
    Vector2 _center;
};
