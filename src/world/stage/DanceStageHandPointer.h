#pragma once

#include "engine/scene/Component.h"

class IRegisteredElement;

// The hand that invites a tap on a stage that stands idle: soon at first, and later once the player knows how. It
// waits while a lesson's arrow points, at this stage or elsewhere, and while a lesson holds the stage's taps.
class DanceStageHandPointer : public Component {
    REFLECTED(DanceStageHandPointer);

    // With every start and end of a dance.
    void Setup(bool ongoing);
    void UnlockTap();
    // A stage with a manager needs no taps.
    void IsManager(bool active);

private:
    void OnDisable() override { CancelShow(); }
    void LateUpdate() override;
    void Show();
    void CancelShow();

    Ref<SceneObject> _hand;
    // What takes the stage's taps, as the lessons allow them.
    Ref<IRegisteredElement> _tap;
    float _firstPause = 4;
    float _nextPause = 15;

    bool _isManager = false;
    // The pause is over: the hand shows whenever no lesson's arrow does.
    bool _due = false;
    int _ongoingNumber = 0;
    Subscription _pendingShow;
};
