#pragma once

#include <memory>

#include "ui/window/UIWindow.h"

class Image;
class IRewardDisplayData;
class LocalizedLabel;
class Objective;
class RewardPanel;
class Slider;
class Text;

class IObjectiveDetailsWindow {
public:
    virtual ~IObjectiveDetailsWindow() = default;

    // Null for an objective without a reward.
    virtual void SetReward(const std::shared_ptr<IRewardDisplayData>& reward) = 0;
    virtual void SetObjective(const Objective& objective) = 0;
    virtual void SetSkipButtonState(bool isActive) = 0;

    Event<> ClaimRewardClick;
    Event<> SkipButtonClicked;
};

// One objective in full: what to do, how far it has come, what it pays, and the offer to skip it.
class ObjectiveDetailsWindow : public UIWindow, public IObjectiveDetailsWindow {
    REFLECTED(ObjectiveDetailsWindow);

    void SetReward(const std::shared_ptr<IRewardDisplayData>& reward) override;
    void SetObjective(const Objective& objective) override;
    void SetSkipButtonState(bool isActive) override { _skipButtonContainer->SetActive(isActive); }

protected:
    Ref<Image> _taskIcon;

private:
    void AddListeners() override;

    Ref<Button> _closeButton, _skipButton;
    Ref<SceneObject> _skipButtonContainer;

    // The reward's picture goes into one of these three; a template may leave them out.
    Ref<SceneObject> _cardPanel, _portraitPanel, _iconPanel;
    Ref<Image> _cardImage, _portraitImage, _iconImage;
    Ref<RewardPanel> _rewardPanel;

    Ref<LocalizedLabel> _taskDescription;
    Ref<Image> _taskAdditiveIcon;
    Ref<Slider> _progressSlider;
    Ref<Text> _progressLabel;
    Ref<SceneObject> _medalsPanel;
    Ref<Text> _numMedalsLabel;
    // The progress text last shown.
    std::string _lastProgress;
};

// Shows the face of whoever the objective is about in place of its icon.
class LurvanObjectiveDetailsWindow : public ObjectiveDetailsWindow {
    REFLECTED(LurvanObjectiveDetailsWindow);

    void SetObjective(const Objective& objective) override;

private:
    Ref<SceneObject> _managerContainer;
    Ref<Image> _managerAvatar, _managerTable, _managerArrow;
};
