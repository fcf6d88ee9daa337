#pragma once

#include "engine/scene/Component.h"

class SceneObject;

// The backdrop of a bar of buttons, shown while any of the bar's buttons is: when all of them are put away, as while a
// lesson leaves the player only the rank-up, the bar goes with them rather than stay on as an empty strip.
class BarBackdrop : public Component {
    REFLECTED(BarBackdrop);

private:
    void LateUpdate() override;

    Ref<SceneObject> _backdrop;
};
