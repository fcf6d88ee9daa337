#pragma once

#include <functional>

#include "engine/core/rx/ReactiveCollection.h"
#include "rewards/objectives/Objective.h"
#include "ui/widgets/ModelBindedList.h"

class Button;
class Image;
class LocalizedLabel;
class RectTransform;
class Slider;
class Text;

// One mission of the season: what to do, how far along it is, and what it pays in medals and otherwise.
class SeasonPassObjectiveElement : public Component {
    REFLECTED(SeasonPassObjectiveElement);

    using Action = std::function<void(const ObjectivePtr&)>;

    virtual void Dispose() { _disposables.Clear(); }
    void SetObjective(const ObjectivePtr& objective, Action focusCallback, Action refillCallback, Action claimCallback,
                      std::function<void()> openSeasonPassPanel);
    void RefreshTimer();
    void SetCompleted(bool isCompleted);
    // Null for a mission that pays only medals.
    virtual void SetOtherReward(const std::shared_ptr<Reward>& reward);

protected:
    Ref<SceneObject> _otherReward;
    Ref<Image> _otherRewardIcon;
    Ref<Text> _otherRewardQuantity;

private:
    Color _headerBackgroundColorNormalMission{1, 1, 1, 1};
    Color _headerBackgroundColorEventMission{1, 1, 1, 1};
    Ref<Image> _headerBackground;
    Ref<Text> _titleLabel, _descriptionLabel;
    Ref<SceneObject> _timerLabelContainer;
    Ref<LocalizedLabel> _timerLabel;
    Ref<Button> _claimButton, _goToButton, _refillButton;
    Ref<Text> _barValueText;
    Ref<Slider> _progressBar;
    Ref<SceneObject> _progressBarCompleted;
    Ref<SceneObject> _completed, _inProgress;
    Ref<SceneObject> _medalReward;
    Ref<Text> _medalQuantity;
    std::string _timerLabelFirstColor = "5B2B0FFF";
    std::string _timerLabelSecondColor = "9bcb15";
    Ref<Button> _premiumPassLock;
    DisposableGroup _disposables;
};

// The club's: a chest gets a frame of its own instead of a count.
class LurvanSeasonPassObjectiveElement : public SeasonPassObjectiveElement {
    REFLECTED(LurvanSeasonPassObjectiveElement);

    void SetOtherReward(const std::shared_ptr<Reward>& reward) override;

private:
    Ref<SceneObject> _chestRewardContainer;
    Ref<Image> _chestRewardIcon;
};

// The missions tab: the missions of the three open slots, then that of the premium slot.
class SeasonMissionsPanel : public Component {
    REFLECTED(SeasonMissionsPanel);

    void AddListeners();
    void RemoveListeners() { _disposables.Clear(); }
    // Binds nothing while the tab is hidden, and gives the rows back.
    void SetObjectives(const ReactiveCollection<ObjectivePtr>& objectives);
    void SetPremiumPassActive(bool active);
    void SetSeasonPassPanel(bool isSeasonPassActive);
    void SetBadge(int value);
    // The missions ready to claim. A premium one counts only with the pass.
    static int CountObjectives(const ReactiveCollection<ObjectivePtr>& objectivesList);

    Event<> OpenSeasonPass;
    Event<ObjectivePtr> RefillClick;

private:
    void Update() override;
    void UpdateObjective(const ObjectivePtr& data, SeasonPassObjectiveElement& objectiveView);
    static void FocusOnObjective(const ObjectivePtr& objective);
    void RefillObjective(const ObjectivePtr& objective) { RefillClick(objective); }
    static void ClaimObjective(const ObjectivePtr& objective);

    Ref<Button> _seasonPassButton;
    Ref<SceneObject> _seasonPassPanel;
    Ref<SceneObject> _objectivesParent;
    Template<SeasonPassObjectiveElement> _objectivePrefab;
    Ref<SceneObject> _premiumObjectivesParent;
    Template<SeasonPassObjectiveElement> _premiumObjectivePrefab;
    Ref<RectTransform> _seasonPassButtonPivot, _seasonPassButtonTarget;
    Ref<SceneObject> _badge;
    Ref<Text> _badgeLabel;

    ModelBindedList<ObjectivePtr, SeasonPassObjectiveElement> _objectives, _premiumObjectives;
    DisposableGroup _disposables;
};
