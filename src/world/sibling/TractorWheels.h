#pragma once

#include "engine/scene/Component.h"

namespace MarrokScripts::View {

class WheelAnimation;

// Rolls a tractor's wheels once a frame, but only while a camera sees the tractor.
class TractorWheels : public Component {
    REFLECTED(TractorWheels);

    Ref<WheelAnimation> frontWheelAnimation;
    Ref<WheelAnimation> backWheelAnimation;

protected:
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }
};

}  // namespace MarrokScripts::View
