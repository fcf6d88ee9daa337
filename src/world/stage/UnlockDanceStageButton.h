#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "framework/values/BigValue.h"

class Image;
class LocalizedLabel;
class RaycastDispatcher;
class Text;

// The sign in front of the next stage, with its price. It lights up and shakes when the player can pay; until then it
// says how long the takings need to pay it.
class UnlockDanceStageButton : public Component {
    REFLECTED(UnlockDanceStageButton);

    RaycastDispatcher& GetRaycastDispatcher() const { return *_raycastDispatcher; }
    void SetCostLabel(BigValue cost);
    void SetVisuals(bool available);
    // None hides it: while the sign is lit, or while nothing is earned.
    void SetWait(std::optional<TimeSpan> wait);

private:
    void Update() override;
    bool IsUnderPointer() const;

    Ref<RaycastDispatcher> _raycastDispatcher;
    Ref<Text> _costLabel;
    Ref<LocalizedLabel> _waitLabel;
    Ref<Image> _face;

    // The template shows it dimmed.
    bool _isInteractive = false;
};
