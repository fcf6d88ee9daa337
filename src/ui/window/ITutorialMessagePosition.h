#pragma once

#include "engine/core/Math.h"

struct PositionAndPivot {
    Vector3 position;
    Vector2 pivot;
};

// A window that tells the tutorial where a message can stand without covering it.
class ITutorialMessagePosition {
public:
    virtual ~ITutorialMessagePosition() = default;

    virtual PositionAndPivot GetPositionAndPivot() const = 0;
};
