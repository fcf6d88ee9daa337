#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class ManagerDetailsPanelBase;
class ManagerReward;

// A manager's large card, over the summary of a chest.
class ObjectDetails : public Component {
    REFLECTED(ObjectDetails);

    // Does nothing for null.
    void SetRewardAndTryToShow(const ManagerReward* reward);
    void Close();

private:
    void OnDisable() override;

    float _fadeTime = 0.5f;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ManagerDetailsPanelBase> _managerDetailsPanel;

    Subscription _closeDisposable;
    Subscription _animationDisposable;
};
