#include "world/stage/DanceStageHandPointer.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"

DESCRIBE(DanceStageHandPointer) {
    type.Base<Component>()
        .Field("hand", &DanceStageHandPointer::_hand)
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

void DanceStageHandPointer::IsManager(bool active) {
    _isManager = active;
    if (active) CancelShow();
}

void DanceStageHandPointer::Show() {
    const float pause = _ongoingNumber < 1 ? _firstPause : _nextPause;
    _pendingShow = Tweens::DelayedCall(*this, pause, [this] { _hand->SetActive(true); }).AsSubscription();
}

void DanceStageHandPointer::CancelShow() {
    _pendingShow.Dispose();
    if (_hand) _hand->SetActive(false);
}
