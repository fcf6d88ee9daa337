#pragma once

#include "engine/scene/Component.h"

// On a control that comes in from beyond the screen's edge and leaves the same way, as something flying past: while
// the edge cuts it, it is on its way rather than misplaced.
class CrossesScreenEdge : public Component {
    REFLECTED(CrossesScreenEdge);
};
