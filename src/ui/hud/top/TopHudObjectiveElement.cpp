/*
 * Fills an objective's card and makes it ready for the next one. Init binds the card, Clear undoes
 * that, and in between the other methods read _currentObjective without a check, so progress and
 * texts may be refreshed only on a bound card. The card does not listen for progress;
 * UpdateProgress has to be called for it. The Lurvan card runs the shared Init first and then
 * swaps the icon for a figure if there is one to show.
 */
#include "ui/hud/top/TopHudObjectiveElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "rewards/Reward.h"
#include "rewards/objectives/Objective.h"
#include "ui/localization/Localize.h"
#include "ui/registered/RegisteredElement.h"
#include "ui/widgets/OutlinedSprite.h"
#include "windows/objectives/LurvanAvatar.h"

DESCRIBE(TopHudObjectiveElement) {
    using Self = TopHudObjectiveElement;
    type.Base<Component>()
        .Field("registeredElement", &Self::_registeredElement)
        .Field("descriptionLabel", &Self::_descriptionLabel)
        .Field("barValueText", &Self::_barValueText)
        .Field("progressBar", &Self::_progressBar)
        .Field("outlinedSprite", &Self::_outlinedSprite)
        .Field("_objectiveIcon", &Self::_objectiveIcon)
        .Field("_objectiveAdditionalIcon", &Self::_objectiveAdditionalIcon)
        .Field("_objectiveAdditionalIconBackground", &Self::_objectiveAdditionalIconBackground)
        .Field("inProgressButton", &Self::_inProgressButton)
        .Field("inProgressContent", &Self::_inProgressContent)
        .Field("completedButton", &Self::_completedButton)
        .Field("completedContent", &Self::_completedContent)
        .Field("rewardIcon", &Self::_rewardIcon);
}

DESCRIBE(LurvanTopHudObjectiveElement) {
    using Self = LurvanTopHudObjectiveElement;
    type.Base<TopHudObjectiveElement>()
        .Field("dancerContainer", &Self::_dancerContainer)
        .Field("dancerSpriteImage", &Self::_dancerSpriteImage)
        .Field("dancerTableImage", &Self::_dancerTableImage)
        .Field("dancerArrowImage", &Self::_dancerArrowImage);
}

void TopHudObjectiveElement::Init(const ObjectivePtr& objective, const ClickHandler& claimRewardCallback) {
    if (objective == _currentObjective) return;
    // Has to come before the new objective is stored, because Clear unregisters the old one and
    // resets _currentObjective.
    Clear();
    _currentObjective = objective;
    _registeredElement->Register(objective->ObjectiveId);

    SetCompleted(objective->IsCompleted());
    ShowIcons();
    RefreshLocalizations();
    ShowProgress(objective->ProgressToDisplay());
    // Both buttons report the same way, and the receiver tells a claim from a look at the details
    // by the objective's state. The capture copies the objective and the callback, which came in
    // by reference and may be gone by the time of a tap.
    for (const Ref<Button>& button : {_inProgressButton, _completedButton})
        _disposables += button->OnClick().Subscribe([=] { claimRewardCallback(objective); });
}

void TopHudObjectiveElement::Clear() {
    // Only a bound card is registered, so a second Clear, as when OnDestroy follows Dispose, does
    // not unregister again.
    if (_currentObjective && _registeredElement) _registeredElement->Unregister();
    _currentObjective.reset();
    // The override ends with its objective. Since Init clears the card, a key set before Init is
    // lost; set it afterwards and call RefreshLocalizations to make it show.
    overrideDescriptionLocKey.clear();
    _disposables.Clear();
}

void TopHudObjectiveElement::ShowIcons() {
    // An objective without an icon gets an empty one and takes the same path, so the images are
    // updated in that case too.
    const MissionIcon icon = _currentObjective->GetMissionIcon().value_or(MissionIcon());
    ShowSpriteIfAny(_objectiveIcon, icon.Main);
    ShowSpriteIfAny(_objectiveAdditionalIcon, icon.Additive);
    ShowSpriteIfAny(_objectiveAdditionalIconBackground, icon.Additive);
    if (_outlinedSprite) {
        _outlinedSprite->Node().SetActive(static_cast<bool>(icon.Main));
        _outlinedSprite->SetSprite(icon.Main);
    }
    // The card comes from a pool, so without a reward it must not keep the last one's.
    const std::shared_ptr<Reward>& reward = _currentObjective->GetReward();
    ShowSpriteIfAny(_rewardIcon, reward ? reward->Icon() : Sprite());
}

void TopHudObjectiveElement::UpdateProgress() {
    // An objective can lapse again, and sends no event when it does.
    SetCompleted(_currentObjective->IsCompleted());
    // The text decides whether anything is redrawn: as long as it reads the same, say 3/10,
    // neither the label nor the bar is touched, even if the exact progress has moved a little.
    if (std::string text = _currentObjective->ProgressToDisplay(); text != _barValueText->GetText())
        ShowProgress(std::move(text));
}

void TopHudObjectiveElement::ShowProgress(std::string text) {
    _barValueText->SetText(std::move(text));
    _progressBar->SetValue(_currentObjective->Progress());
}

void TopHudObjectiveElement::RefreshLocalizations() {
    _descriptionLabel->SetText(overrideDescriptionLocKey.empty() ? _currentObjective->ShortDescriptionLabel()
                                                                 : Localize::Text(overrideDescriptionLocKey));
}

void TopHudObjectiveElement::SetCompleted(bool isCompleted) {
    // The two contents are set as opposites, so one of them is showing at any time.
    _inProgressContent->SetActive(!isCompleted);
    _completedContent->SetActive(isCompleted);
}

void LurvanTopHudObjectiveElement::Init(const ObjectivePtr& objective, const ClickHandler& claimRewardCallback) {
    TopHudObjectiveElement::Init(objective, claimRewardCallback);
    // Runs even when the shared Init returned early because the card already had this objective.
    const bool shown = LurvanAvatar::Show(objective.get(),
                                          {_dancerContainer, _dancerSpriteImage, _dancerTableImage, _dancerArrowImage});
    // Has to follow the shared Init, whose ShowIcons sets this icon up. Without a figure the icon
    // stays as ShowIcons left it.
    if (shown) _objectiveIcon->Node().SetActive(false);
}
