/*
 * Decides when the tapping hand appears over an idle stage. Setup, UnlockTap and IsManager start
 * or cancel a delayed call that only sets _due; LateUpdate then weighs that flag each frame
 * against the stage's tap state and the lesson's arrow. The hand can thus step aside and return
 * without a new pause.
 */
#include "world/stage/DanceStageHandPointer.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "ui/registered/IRegisteredElement.h"

namespace {

// The lesson's arrow is the one pointer on the screen while it shows: the hand steps aside for it.
bool ALessonPoints() {
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    const Ref<TutorialArrow> arrow = tutorial ? tutorial->GetTutorialArrow() : nullptr;
    return arrow && arrow->IsDisplayed();
}

}  // namespace

DESCRIBE(DanceStageHandPointer) {
    type.Base<Component>()
        .Field("hand", &DanceStageHandPointer::_hand)
        .Field("tap", &DanceStageHandPointer::_tap)
        .Field("firstPause", &DanceStageHandPointer::_firstPause)
        .Field("nextPause", &DanceStageHandPointer::_nextPause);
}

void DanceStageHandPointer::Setup(bool ongoing) {
    if (_isManager || !Node().ActiveInHierarchy()) return;
    CancelShow();
    if (ongoing) {
        ++_ongoingNumber;
    } else {
        Show();
    }
}

void DanceStageHandPointer::UnlockTap() {
    CancelShow();
    if (!_isManager) Show();
}

// Losing the manager starts no pause by itself; the next Setup(false) or UnlockTap does.
void DanceStageHandPointer::IsManager(bool active) {
    _isManager = active;
    if (active) CancelShow();
}

void DanceStageHandPointer::Show() {
    // The short pause applies until Setup has counted a first dance; with the defaults that means
    // 4 seconds, then 15.
    const float pause = _ongoingNumber < 1 ? _firstPause : _nextPause;
    _pendingShow = Tweens::DelayedCall(*this, pause, [this] { _due = true; }).AsSubscription();
}

void DanceStageHandPointer::LateUpdate() {
    // With no tap element assigned, the stage counts as tappable.
    const bool tappable = !_tap || _tap->State() == RegisteredElementState::Interactive;
    if (_hand) _hand->SetActive(_due && tappable && !ALessonPoints());
}

void DanceStageHandPointer::CancelShow() {
    _pendingShow.Dispose();
    _due = false;
    if (_hand) _hand->SetActive(false);
}
