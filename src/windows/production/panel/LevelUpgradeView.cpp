/*
 * Drives the widgets of an upgrade panel: level, step picker, price, next reward and milestone
 * bars. Setters push values into the current _controls, while clicks, holds and scrolling come
 * back out as the BuyUpgrade and PickUpgradeStep events. The step list and the chosen index are
 * kept here, so the label can be refreshed when either changes. Call SetLevel before
 * SetRewardProgress, because the milestone label uses the stored level. The bars share one running
 * animation, which each new move or reset disposes of first.
 */
#include "windows/production/panel/LevelUpgradeView.h"

#include "economy/managers/ManagerBonuses.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/widgets/AssemblyButton.h"
#include "ui/widgets/AssemblyHoldButton.h"
#include "ui/window/CurrencyIcon.h"
#include "windows/production/panel/AssemblyPanel.h"
#include "windows/production/panel/UpgradeStat.h"

namespace {

constexpr float BarSeconds = 0.2f;

// The tween holds the slider by reference, so the slider has to outlive it.
Tween Slide(Slider& bar, float from, float to, Ease ease) {
    return Tweens::Value(bar, from, to, BarSeconds, [&bar](float value) { bar.SetValue(value); }).SetEase(ease);
}

}  // namespace

DESCRIBE(LevelUpgradeView) {
    type.Base<UIWindow>()
        .Field("controls", &LevelUpgradeView::_controls)
        .Field("NextBonusIdleCashBoostIconSize", &LevelUpgradeView::_nextBonusIdleCashBoostIconSize)
        .Field("bonusActiveFontColor", &LevelUpgradeView::_bonusActiveFontColor)
        .Field("defaultFontColor", &LevelUpgradeView::_defaultFontColor)
        .Field("affordableTone", &LevelUpgradeView::_affordableTone)
        .Field("unaffordableTone", &LevelUpgradeView::_unaffordableTone);
}

void LevelUpgradeView::Init() {
    // Stops the running move first, or it would go on changing the bars after the reset.
    _progressAnimDisposable.Dispose();
    _controls.milestoneProgressSlider->SetValue(0);
    _controls.milestoneProgressAfterUpgradeSlider->SetValue(0);
}

void LevelUpgradeView::SetLevel(int level) {
    _level = level;
    _controls.levelLabel->SetText({{"LVL", std::to_string(level)}});
}

void LevelUpgradeView::SetUpgradeAmountSteps(std::vector<UpgradeSteps::Step> steps) {
    _upgradeAmountSteps = std::move(steps);
    ShowStepLabel();
}

// Moves the bar without notifying, since a notification would reach PickStepAt and raise
// PickUpgradeStep again. With four steps, index 2 puts the bar at 0.6, which PickStepAt maps back
// to 2, as 0.6 * 3.9 is 2.34.
void LevelUpgradeView::SetUpgradePickerAmount(int step) {
    _upgradeAmountIndex = step;
    ShowStepLabel();
    if (_controls.upgradeScrollBar) _controls.upgradeScrollBar->SetValueWithoutNotify(step * 0.25f + 0.1f);
}

void LevelUpgradeView::SetUpgradeValidLevels(int validUpgradeLevels) {
    _controls.upgradeAmountLabel->SetText({{"LVL", std::to_string(validUpgradeLevels)}});
}

void LevelUpgradeView::SetUpgradeCost(BigValue upgradeCost, bool affordable) {
    const std::string price = CurrencyIcon::COIN + upgradeCost.ToString();
    // The colour tag needs no closing tag, because the price is the end of the text.
    _controls.upgradeCostLabel->SetText(affordable ? price : "<color=#ff0000>" + price);
    SetUpgradeButtonActive(affordable);
}

void LevelUpgradeView::SetUpgradeButtonActive(bool active) {
    _controls.upgradeButton->SetInteractable(active);
    // The tone is optional: a button without an Image is still enabled or disabled.
    if (const Ref<Image> face = _controls.upgradeButton->GetComponent<Image>())
        face->SetTone(active ? _affordableTone : _unaffordableTone);
}

void LevelUpgradeView::SetUpgradeCostBonusActive(bool active) {
    _controls.upgradeCostLabel->SetColor(active ? _bonusActiveFontColor : _defaultFontColor);
}

// The two zeros are handled apart: no reward empties the reward text, while no reward level shows
// "max_level" and empties the progress label. At level 7 with the next milestone at 10, that label
// reads "7/10".
void LevelUpgradeView::SetRewardProgress(float progress, float progressAfterUpgrade, int nextReward,
                                         int nextRewardLevel) {
    MoveProgressBar(progress, progressAfterUpgrade);
    _controls.nextBonusIdleCashBoostLabel->SetText(
        nextReward == 0 ? ""
                        : Strings::Format("<size={0}%>{1}</size> +{2}", _nextBonusIdleCashBoostIconSize,
                                          CurrencyIcon::RESEARCH, nextReward));
    _controls.nextBonusLevelLabel->SetText(nextRewardLevel == 0 ? "max_level" : "next_milestone_bonus",
                                           {{"LVL", std::to_string(nextRewardLevel)}});
    if (const Ref<Text>& label = _controls.milestoneProgressLabel)
        label->SetText(nextRewardLevel == 0 ? "" : Strings::Format("{0}/{1}", _level, nextRewardLevel));
}

// Callers may ask only for ResearchPoints, the one currency with a label here; anything else
// throws.
Rect LevelUpgradeView::GetResourceBounds(ResourceType currencyType) const {
    if (currencyType != ResourceType::ResearchPoints)
        throw std::logic_error("The upgrade panel has no place for this currency");
    return _controls.nextBonusIdleCashBoostLabel->GetRectTransform().ScreenRect();
}

PositionAndPivot LevelUpgradeView::GetPositionAndPivot() const {
    return {_controls.tutorialMessagePosition->Node().Position(), {0.5f, 0}};
}

// Replaces the whole set of widgets, but moves no values or listeners over to the new ones.
void LevelUpgradeView::OverrideAssemblyPanel(const AssemblyPanel& assemblyPanel) { _controls = assemblyPanel.Controls; }

void LevelUpgradeView::LoadAssemblyPanelReferences(AssemblyPanel& assemblyPanel) const {
    assemblyPanel.Controls = _controls;
}

// The upgrade button must be present, while the hold button, the step button and the scroll bar
// are optional. A click and a hold raise the same event.
void LevelUpgradeView::AddListeners() {
    OnClick(_controls.upgradeButton, [this] { BuyUpgrade(); });
    if (const auto& hold = _controls.upgradeHoldButton)
        _disposables += hold->OnHold.Subscribe([this] { BuyUpgrade(); });
    if (const auto& step = _controls.upgradeMultiplierButton) OnClick(step->GetButton(), [this] { CycleStep(); });
    if (const auto& bar = _controls.upgradeScrollBar)
        _disposables += bar->OnValueChanged().Subscribe([this](float value) { PickStepAt(value); });
}

void LevelUpgradeView::RemoveListeners() {
    if (_controls.upgradeHoldButton) _controls.upgradeHoldButton->Dispose();
}

void LevelUpgradeView::OnHideAnimationEndHandler() {
    // The next element to be shown must not look as if it had just passed a milestone.
    Init();
    // Drops the tooltips of the element that was shown, before the window can be used for another.
    _bonusTooltips.Clear();
    UIWindow::OnHideAnimationEndHandler();
}

// Old tooltips are cleared first, so repeated calls do not pile them up. Each row looks up its own
// bonus type.
void LevelUpgradeView::ShowBonuses(const ManagerBonuses& bonuses, std::initializer_list<BonusRow> rows) {
    _bonusTooltips.Clear();
    for (const BonusRow& row : rows) row.visuals.Initialize(row.type, bonuses.GetBonus(row.type), _bonusTooltips);
    // A discount manager lowers every price here, so the price shows that it is at work.
    SetUpgradeCostBonusActive(bonuses.GetBonus(ManagerBonusType::Discount) !=
                              ManagerBonuses::GetDefault(ManagerBonusType::Discount));
}

// This and the next three helpers accept a null row, so layouts may leave out stats and callers
// need no checks.
void LevelUpgradeView::SetTitle(const Ref<UpgradeStat>& row, std::string_view key) {
    if (row) row->SetTitle(key);
}

void LevelUpgradeView::SetValue(const Ref<UpgradeStat>& row, const std::string& text) {
    if (row) row->SetCurrentValue(text);
}

void LevelUpgradeView::SetGain(const Ref<UpgradeStat>& row, const std::string& text) {
    if (row) row->SetIncrementValue("+" + text);
}

// A bonus counts as active when it differs from the default of its type, which need not be zero.
void LevelUpgradeView::SetBonusActive(const Ref<UpgradeStat>& row, const ManagerBonuses& bonuses,
                                      ManagerBonusType type) {
    if (row) row->SetBonusActive(bonuses.GetBonus(type) != ManagerBonuses::GetDefault(type));
}

// The index and the steps arrive through separate calls, so the index may not fit the list yet.
// The label then stays as it is until a later call brings the two together.
void LevelUpgradeView::ShowStepLabel() {
    if (_controls.upgradeMultiplierButton && _upgradeAmountIndex < std::ssize(_upgradeAmountSteps))
        _controls.upgradeMultiplierButton->SetLabel(_upgradeAmountSteps[_upgradeAmountIndex].label);
}

// Wraps round at the end: with four steps, index 3 is followed by 0. An empty list returns early,
// as the remainder by zero would be undefined.
void LevelUpgradeView::CycleStep() {
    if (_upgradeAmountSteps.empty()) return;
    _upgradeAmountIndex = (_upgradeAmountIndex + 1) % static_cast<int>(_upgradeAmountSteps.size());
    ShowStepLabel();
    PickUpgradeStep(_upgradeAmountIndex);
}

// With four steps the factor is 3.9, so a value of 1 gives step 3; a factor of 4 would give 4, one
// past the end.
void LevelUpgradeView::PickStepAt(float scrollValue) {
    // A little short of the count, so that the far end still falls on the last step.
    PickUpgradeStep(static_cast<int>(scrollValue * (static_cast<float>(_upgradeAmountSteps.size()) - 0.1f)));
}

// Slides the bar from where it stands now, even if an earlier move was cut short, and shows the
// preview at the point where it fits.
void LevelUpgradeView::MoveProgressBar(float progress, float progressAfterUpgrade) {
    _progressAnimDisposable.Dispose();
    Slider& bar = *_controls.milestoneProgressSlider;
    const Ref<Slider> preview = _controls.milestoneProgressAfterUpgradeSlider;
    // Captures by value, because it may run from the sequence after this method has returned.
    const auto showPreview = [=] { preview->SetValue(progressAfterUpgrade); };
    // Zero is set at once and not animated, so the next check then ends the method.
    if (progress == 0) bar.SetValue(0);
    if (progress == bar.Value()) return showPreview();

    const TweenSequence move = Tweens::Sequence(*this);
    // From 0.4 to 0.7 is one slide of 0.2 seconds, after which the preview moves on.
    if (progress > bar.Value()) {
        move.Append(Slide(bar, bar.Value(), progress, Ease::InOutSine)).AppendCallback(showPreview);
    } else {
        // A milestone was passed: the bar fills up and starts again.
        preview->SetValue(1);
        // From 0.9 to 0.1 the bar first fills to 1, the preview then drops to its new value, and
        // the bar climbs from 0 to 0.1, which takes two slides or 0.4 seconds.
        move.Append(Slide(bar, bar.Value(), 1, Ease::InSine))
            .AppendCallback(showPreview)
            .Append(Slide(bar, 0, progress, Ease::OutSine));
    }
    // Kept so that the next move, or Init, can cancel this one.
    _progressAnimDisposable = move.AsSubscription();
}
