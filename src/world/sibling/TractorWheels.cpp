/*
 * Feeds both wheels once per frame. The 0 is a dummy, as WheelAnimation measures its own travel;
 * the direct call bypasses SetProgress, hence the check for active here.
 */
#include "world/sibling/TractorWheels.h"

#include "engine/core/reflection/Describe.h"
#include "world/sibling/ProgressAnimation.h"

namespace MarrokScripts::View {

DESCRIBE(TractorWheels) {
    type.Base<Component>()
        .Field("frontWheelAnimation", &TractorWheels::frontWheelAnimation)
        .Field("backWheelAnimation", &TractorWheels::backWheelAnimation);
}

void TractorWheels::Update() {
    for (const Ref<WheelAnimation>& wheel : {frontWheelAnimation, backWheelAnimation}) {
        if (wheel && wheel->IsActiveAndEnabled()) wheel->SetProgressInternal(0);
    }
}

}  // namespace MarrokScripts::View
