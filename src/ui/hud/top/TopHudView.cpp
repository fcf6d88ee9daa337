/*
 * Shows the currencies, rank and objectives that callers push in through the setters, and turns
 * button taps into the events declared on ITopHudView. InitObjectives pairs each objective with a
 * pooled card, and the update, refresh and completion methods then work on the cards in that list.
 * SetPrestigeLevel and SetTotalObjectivesCompleted share the last counts and the finished flag, so
 * that either can be called first and the bar still ends up right.
 */
#include "ui/hud/top/TopHudView.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "rewards/objectives/Objective.h"
#include "ui/currency/ChestRewardAnimationTargets.h"
#include "ui/hud/side/AdditionalButtonBase.h"
#include "ui/hud/top/RankupParticlesEmitter.h"
#include "ui/widgets/TiledSlider.h"
#include "ui/window/UIWindowContainer.h"

namespace {

// The order is a contract: a currency's index here is also the index of its button in
// _addCurrencyButtons, both when the taps are wired and in GetResourceBounds.
constexpr std::array Currencies{ResourceType::SoftCurrency, ResourceType::ResearchPoints, ResourceType::HardCurrency};

}  // namespace

DESCRIBE(TopHudView) {
    using Self = TopHudView;
    // The quoted names are independent of the members, so renaming a member leaves its string as
    // it was.
    type.Base<UIWindow>()
        .Field("resetNotchButton", &Self::_resetNotchButton)
        .Field("_settingsButton", &Self::_settingsButton)
        .Field("leaderboardButton", &Self::_leaderboardButton)
        .Field("openPrestigeWindowButton", &Self::_openPrestigeWindowButton)
        .Field("openPrestigeWindowButtonRankUp", &Self::_openPrestigeWindowButtonRankUp)
        .Field("softLabel", &Self::_softLabel)
        .Field("intermediateLabel", &Self::_intermediateLabel)
        .Field("hardLabel", &Self::_hardLabel)
        .Field("addCurrenyButtons", &Self::_addCurrencyButtons)
        .Field("numObjectivesSlider", &Self::_numObjectivesSlider)
        .Field("numObjectivesLabel", &Self::_numObjectivesLabel)
        .Field("rankUpSlider", &Self::_rankUpSlider)
        .Field("currentPrestigeLevelLabel", &Self::_currentPrestigeLevelLabel)
        .Field("nextPrestigeLevelLabel", &Self::_nextPrestigeLevelLabel)
        .Field("rankUpParticle", &Self::_rankUpParticle)
        .Field("contentPanel", &Self::_contentPanel)
        .Field("prestigePanel", &Self::_prestigePanel)
        .Field("tasksPanel", &Self::_tasksPanel)
        .Field("tasksBackground", &Self::_tasksBackground)
        .Field("objectivesParent", &Self::_objectivesParent)
        .Field("additiveIconsPanel", &Self::_additiveIconsPanel)
        .Field("additiveIconsAirDropPanel", &Self::_additiveIconsAirDropPanel)
        .Field("gameFinishedText", &Self::_gameFinishedText)
        .Field("additionalButtons", &Self::_additionalButtons)
        .Field("animationTargets", &Self::_animationTargets)
        .Field("bottom", &Self::_bottom)
        .Method("TriggerOpenObjective", &Self::TriggerOpenObjective)
        .Method("Trigger", &Self::Trigger);
}

void TopHudView::AddListeners() {
    // The index is captured by value, so each handler keeps its own currency. A reference to it
    // would dangle once the loop ends.
    for (std::size_t i = 0; i < Currencies.size(); ++i)
        OnClick(_addCurrencyButtons[i], [this, i] { AddCurrencyClick(Currencies[i]); });
    OnClick(_openPrestigeWindowButtonRankUp, [this] { RankUpClick(); });
    OnClick(_openPrestigeWindowButton, [this] { OpenPrestigeWindowClick(); });
    OnClick(_leaderboardButton, [this] { LeaderboardClick(); });
    OnClick(_settingsButton, [this] { SettingsClick(); });
    OnClick(_resetNotchButton, [this] { NotchResetClick(); });
}

// The window outlives the rank, and must not keep its objectives or go on sparkling unseen.
void TopHudView::OnHideAnimationEndHandler() {
    _objectives.ReturnAllUnitsToPool();
    _rankUpParticle->StopEmission();
    UIWindow::OnHideAnimationEndHandler();
}

void TopHudView::SetSoftCurrency(BigValue amount) {
    if (_softLabel) _softLabel->SetText(amount.ToShortString());
}

void TopHudView::SetIntermediateCurrency(int amount) {
    if (_intermediateLabel) _intermediateLabel->SetText(std::to_string(amount));
}

void TopHudView::SetHardCurrency(int amount) {
    if (_hardLabel) _hardLabel->SetText(std::to_string(amount));
}

void TopHudView::InitObjectives(const std::vector<ObjectivePtr>& objectives) {
    // While the view is inactive the cards go back to the pool and the given objectives are not
    // remembered, so the list has to be passed in again once the view is active.
    if (!Node().ActiveInHierarchy()) return _objectives.ReturnAllUnitsToPool();
    // The prefab is fetched on first use and reused by later calls.
    if (!_loadedObjectivePrefab)
        _loadedObjectivePrefab = UIWindowContainer::Current().GetPrefab<TopHudObjectiveElement>();
    _objectives.SetModeElements(objectives, _loadedObjectivePrefab, _objectivesParent,
                                [this](const ObjectivePtr& objective, TopHudObjectiveElement& card) {
                                    // A card knows nothing of the view's events. It reports a tap
                                    // through this callback, which raises ObjectiveClick with the
                                    // tapped objective.
                                    card.Init(objective,
                                              [this](const ObjectivePtr& tapped) { ObjectiveClick(tapped); });
                                });
}

void TopHudView::UpdateObjectives() {
    _objectives.ForeachViewElement([](const ObjectivePtr&, TopHudObjectiveElement& card) { card.UpdateProgress(); });
}

void TopHudView::RefreshLocalizations() {
    _objectives.ForeachViewElement(
        [](const ObjectivePtr&, TopHudObjectiveElement& card) { card.RefreshLocalizations(); });
}

void TopHudView::SetObjectiveCompleted(const ObjectivePtr& objective) {
    // An objective that has no card at the moment is passed over.
    if (const auto card = _objectives.GetViewElement(objective)) card->SetCompleted(objective->IsCompleted());
}

void TopHudView::TriggerOpenObjective() {
    const std::vector<ObjectivePtr> shown = _objectives.GetModels();
    // With no cards shown there is no index to draw, so no event is raised.
    if (!shown.empty()) ObjectiveClick(shown[Random::Range(0, static_cast<int>(shown.size()))]);
}

void TopHudView::SetTotalObjectivesCompleted(int numCompleted, int maxToComplete) {
    // Stored before anything is drawn, so that SetPrestigeLevel can replay the same counts when
    // the finished flag flips.
    _objectivesCount = {numCompleted, maxToComplete};
    // Past the last rank there is nothing left to count: the bar stands full, without a count and without a rank-up.
    _numObjectivesSlider->SetMax(_finished ? 1 : maxToComplete);
    _numObjectivesSlider->SetValue(_finished ? 1 : numCompleted);
    _numObjectivesLabel->SetText(_finished ? "" : fmt::format("{}/{}", numCompleted, maxToComplete));

    // With 3 of 5 the bar shows "3/5" and the rank-up parts are hidden. With 5 of 5, or more, the
    // bar gives way to the rank-up slider, button and particles. Once finished this is false
    // whatever the counts are, so the full bar stays.
    const bool canRankUp = !_finished && numCompleted >= maxToComplete;
    _numObjectivesSlider->Node().SetActive(!canRankUp);
    _rankUpSlider->SetActive(canRankUp);
    _openPrestigeWindowButtonRankUp->Node().SetActive(canRankUp);
    if (canRankUp)
        _rankUpParticle->StartEmission();
    else
        _rankUpParticle->StopEmission();
}

void TopHudView::SetPrestigeLevel(int level, int maxLevelWithObjectives) {
    // The last level with objectives is not finished yet. If that is 10, level 10 shows 10 and 11,
    // while level 11 is finished and shows 11 in both labels.
    const bool finished = level > maxLevelWithObjectives;
    _currentPrestigeLevelLabel->SetText(std::to_string(level));
    if (_nextPrestigeLevelLabel) _nextPrestigeLevelLabel->SetText(std::to_string(finished ? level : level + 1));
    if (_gameFinishedText) _gameFinishedText->SetActive(finished);
    // The new flag is stored and compared with the old one in one step, and it must be in place
    // before the call below, which reads it. The bar is redrawn only on a change. If no counts
    // have been set yet, the initial 0 of 1 is replayed, which offers no rank-up.
    if (std::exchange(_finished, finished) != finished)
        SetTotalObjectivesCompleted(_objectivesCount.first, _objectivesCount.second);
}

void TopHudView::SetPrestigeVisible(bool visible) {
    if (_prestigePanel) _prestigePanel->SetActive(visible);
}

void TopHudView::SetLeaderboardButtonVisible(bool visible) {
    if (_leaderboardButton) _leaderboardButton->Node().SetActive(visible);
}

void TopHudView::SetAirdropEnabled(bool enabled) {
    // This switches _objectivesParent and not _tasksPanel, so GetObjectivePanelVisible gives the
    // same answer during an airdrop. The side icons likewise have a separate panel for this, so
    // SetAdditiveIconsVisible and this method do not undo each other.
    if (_tasksBackground) _tasksBackground->SetActive(enabled);
    _additiveIconsAirDropPanel->SetActive(!enabled);
    _objectivesParent->SetActive(!enabled);
}

void TopHudView::AddListenersInAdditionalButtons() {
    for (const Ref<AdditionalButtonBase>& button : _additionalButtons) button->AddListeners();
}

void TopHudView::RemoveListenersInAdditionalButtons() {
    for (const Ref<AdditionalButtonBase>& button : _additionalButtons)
        if (button) button->RemoveListeners();
}

// Animation targets, when set, answer for every resource. Without them the place of the currency's
// add button is used, so a resource outside Currencies throws.
Rect TopHudView::GetResourceBounds(ResourceType resource) const {
    if (_animationTargets) return _animationTargets->GetTargetPosition(resource);
    const auto currency = std::ranges::find(Currencies, resource);
    if (currency == Currencies.end()) throw std::out_of_range("resource");
    return RectTransform::Of(_addCurrencyButtons[currency - Currencies.begin()]->Node()).ScreenRect();
}

PositionAndPivot TopHudView::GetPositionAndPivot() const { return {_bottom->Position(), {0.5f, 1}}; }
