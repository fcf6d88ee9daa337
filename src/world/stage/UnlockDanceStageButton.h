#pragma once

#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

class Image;
class RaycastDispatcher;
class Text;

// The sign in front of the next stage, with its price. It lights up and shakes when the player can pay.
class UnlockDanceStageButton : public Component {
    REFLECTED(UnlockDanceStageButton);

    RaycastDispatcher& GetRaycastDispatcher() const { return *_raycastDispatcher; }
    void SetCostLabel(BigValue cost);
    void SetVisuals(bool available);

private:
    void Update() override;
    bool IsUnderPointer() const;

    Ref<RaycastDispatcher> _raycastDispatcher;
    Ref<Text> _costLabel;
    Ref<Image> _face;

    // The template shows it dimmed.
    bool _isInteractive = false;
};
