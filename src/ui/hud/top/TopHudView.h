#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "framework/values/BigValue.h"
#include "ui/hud/top/TopHudObjectiveElement.h"
#include "ui/widgets/ModelBindedList.h"
#include "ui/window/IResourceBound.h"
#include "ui/window/ITutorialMessagePosition.h"
#include "ui/window/UIWindow.h"

class AdditionalButtonBase;
class ChestRewardAnimationTargets;
class RankupParticlesEmitter;
class TiledSlider;

// The top HUD as its mediator and the rest of the game see it.
class ITopHudView : public IResourceBound, public ITutorialMessagePosition {
public:
    virtual void SetSoftCurrency(BigValue amount) = 0;
    virtual void SetIntermediateCurrency(int amount) = 0;
    virtual void SetHardCurrency(int amount) = 0;

    virtual void InitObjectives(const std::vector<std::shared_ptr<Objective>>& objectives) = 0;
    virtual void UpdateObjectives() = 0;
    virtual void RefreshLocalizations() = 0;
    virtual void SetObjectiveCompleted(const std::shared_ptr<Objective>& objective) = 0;
    // From `maxToComplete` on, the rank-up button stands in place of the bar.
    virtual void SetTotalObjectivesCompleted(int numCompleted, int maxToComplete) = 0;
    virtual void SetPrestigeLevel(int level, int maxLevelWithObjectives) = 0;

    // The currencies; the objectives; the rank; the side buttons.
    virtual void SetContentPanelVisible(bool visible) = 0;
    virtual void SetExtraPanelsVisible(bool visible) = 0;
    virtual void SetPrestigeVisible(bool visible) = 0;
    virtual void SetAdditiveIconsVisible(bool visible) = 0;
    virtual void SetLeaderboardButtonVisible(bool visible) = 0;
    virtual bool GetObjectivePanelVisible() const = 0;
    // Clears the objectives and side buttons out of the drone's way.
    virtual void SetAirdropEnabled(bool enabled) = 0;

    virtual void AddListenersInAdditionalButtons() = 0;
    virtual void RemoveListenersInAdditionalButtons() = 0;

    // With the currency whose "+" was tapped.
    Event<ResourceType> AddCurrencyClick;
    Event<std::shared_ptr<Objective>> ObjectiveClick;
    Event<> OpenPrestigeWindowClick;
    Event<> RankUpClick;
    Event<> LeaderboardClick;
    Event<> SettingsClick;
    Event<> NotchResetClick;
};

// The strip above the club: currencies, the way to the next rank, its objectives, and the side buttons.
class TopHudView : public UIWindow, public ITopHudView {
    REFLECTED(TopHudView);

    void SetSoftCurrency(BigValue amount) override;
    void SetIntermediateCurrency(int amount) override;
    void SetHardCurrency(int amount) override;

    void InitObjectives(const std::vector<std::shared_ptr<Objective>>& objectives) override;
    void UpdateObjectives() override;
    void RefreshLocalizations() override;
    void SetObjectiveCompleted(const std::shared_ptr<Objective>& objective) override;
    void SetTotalObjectivesCompleted(int numCompleted, int maxToComplete) override;
    void SetPrestigeLevel(int level, int maxLevelWithObjectives) override;

    void SetContentPanelVisible(bool visible) override { _contentPanel->SetActive(visible); }
    void SetExtraPanelsVisible(bool visible) override { _tasksPanel->SetActive(visible); }
    void SetPrestigeVisible(bool visible) override;
    void SetAdditiveIconsVisible(bool visible) override { _additiveIconsPanel->SetActive(visible); }
    void SetLeaderboardButtonVisible(bool visible) override;
    bool GetObjectivePanelVisible() const override { return _tasksPanel->ActiveSelf(); }
    void SetAirdropEnabled(bool enabled) override;

    void AddListenersInAdditionalButtons() override;
    void RemoveListenersInAdditionalButtons() override;

    Rect GetResourceBounds(ResourceType resource) const override;
    PositionAndPivot GetPositionAndPivot() const override;

    // For templates to bind: these act like a tap on a random objective, and on the rank.
    void TriggerOpenObjective();
    void Trigger() { OpenPrestigeWindowClick(); }

private:
    void AddListeners() override;
    void OnHideAnimationEndHandler() override;

    Ref<Button> _resetNotchButton, _settingsButton, _leaderboardButton;
    Ref<Button> _openPrestigeWindowButton, _openPrestigeWindowButtonRankUp;
    // Absent where the counters animate themselves.
    Ref<Text> _softLabel, _intermediateLabel, _hardLabel;
    // Cash, research, gold.
    std::array<Ref<Button>, 3> _addCurrencyButtons;

    Ref<TiledSlider> _numObjectivesSlider;
    Ref<Text> _numObjectivesLabel;
    Ref<SceneObject> _rankUpSlider;
    Ref<Text> _currentPrestigeLevelLabel, _nextPrestigeLevelLabel;
    Ref<RankupParticlesEmitter> _rankUpParticle;
    // Claimed of needed, as last set; and whether the rank is past the last that has objectives.
    std::pair<int, int> _objectivesCount{0, 1};
    bool _finished = false;

    Ref<SceneObject> _contentPanel, _prestigePanel, _tasksPanel, _tasksBackground, _objectivesParent;
    Ref<SceneObject> _additiveIconsPanel, _additiveIconsAirDropPanel, _gameFinishedText;
    std::vector<Ref<AdditionalButtonBase>> _additionalButtons;
    Ref<ChestRewardAnimationTargets> _animationTargets;
    Ref<SceneObject> _bottom;

    ModelBindedList<std::shared_ptr<Objective>, TopHudObjectiveElement> _objectives;
    Template<TopHudObjectiveElement> _loadedObjectivePrefab;
};
