/*
 * Fades a manager's large card in over the summary, and out again on its close button.
 * SetRewardAndTryToShow fills the panel and listens for the button, Close fades and then
 * deactivates the node, and OnDisable drops both subscriptions. Fading in and out share one
 * subscription, so closing early replaces the fade that is still running.
 */
#include "windows/chest/ObjectDetails.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "rewards/cards/ManagerReward.h"
#include "windows/managers/ManagerViewData.h"
#include "windows/managers/details/ManagerDetailsPanel.h"

DESCRIBE(ObjectDetails) {
    type.Base<Component>()
        .Field("fadeTime", &ObjectDetails::_fadeTime)
        .Field("_canvasGroup", &ObjectDetails::_canvasGroup)
        .Field("_managerDetailsPanel", &ObjectDetails::_managerDetailsPanel);
}

void ObjectDetails::SetRewardAndTryToShow(const ManagerReward* reward) {
    const ManagerViewDataPtr manager = reward ? ManagerViewData::Of(reward->ManagerID()) : nullptr;
    // A manager without view data is treated like a null reward: nothing is opened, and what is on
    // show stays.
    if (!manager) return;
    Node().SetActive(true);
    _canvasGroup->SetAlpha(0);
    _animationDisposable = ObjectTweens::Fade(*_canvasGroup, 1, _fadeTime).SetEase(Ease::Linear).AsSubscription();

    _managerDetailsPanel->SetManagerData(manager);
    _managerDetailsPanel->ShowBonusLabels(false);
    _managerDetailsPanel->ShowGainedAmount(reward->NumElements);
    // The gained cards decide which part is hidden: for a reward of 5, a first value of 4 hides
    // the lock, and 5 or more hides the progress panel.
    if (manager->CardsForUpgrade.first < reward->NumElements) {
        _managerDetailsPanel->ShowLock(false);
    } else {
        _managerDetailsPanel->ShowProgressPanel(false, 0);
    }
    _closeDisposable = _managerDetailsPanel->CloseButtonClicked.Subscribe([this] { Close(); });
}

void ObjectDetails::Close() {
    _animationDisposable = ObjectTweens::Fade(*_canvasGroup, 0, _fadeTime)
                               .SetEase(Ease::Linear)
                               .OnComplete([this] { Node().SetActive(false); })
                               .AsSubscription();
}

void ObjectDetails::OnDisable() {
    _closeDisposable.Dispose();
    _animationDisposable.Dispose();
}
