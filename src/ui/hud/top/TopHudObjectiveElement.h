#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"

class Button;
class Image;
class MultiButtonRegisteredElement;
class Objective;
class OutlinedSprite;
class Slider;
class Text;

// One objective's card in the top HUD: its progress while it runs, and a claim button once it is done.
class TopHudObjectiveElement : public Component {
    REFLECTED(TopHudObjectiveElement);

    using ClickHandler = std::function<void(const std::shared_ptr<Objective>&)>;

    // Does nothing for the objective that it already shows.
    virtual void Init(const std::shared_ptr<Objective>& objective, const ClickHandler& claimRewardCallback);
    const std::shared_ptr<Objective>& CachedObjective() const { return _currentObjective; }
    void Clear();
    void Dispose() { Clear(); }

    void UpdateProgress();
    void RefreshLocalizations();
    void SetCompleted(bool isCompleted);

    // Shown in place of the objective's own description, until the card is cleared.
    std::string overrideDescriptionLocKey;

protected:
    Ref<Image> _objectiveIcon;

private:
    void OnDestroy() override { Clear(); }
    void ShowIcons();
    void ShowProgress(std::string text);

    Ref<MultiButtonRegisteredElement> _registeredElement;
    Ref<Text> _descriptionLabel;
    Ref<Text> _barValueText;
    Ref<Slider> _progressBar;
    Ref<OutlinedSprite> _outlinedSprite;
    Ref<Image> _objectiveAdditionalIcon;
    Ref<Image> _objectiveAdditionalIconBackground;
    Ref<Button> _inProgressButton;
    Ref<SceneObject> _inProgressContent;
    Ref<Button> _completedButton;
    Ref<SceneObject> _completedContent;
    Ref<Image> _rewardIcon;

    std::shared_ptr<Objective> _currentObjective;
    DisposableGroup _disposables;
};

// Shows the dancer, bartender or bodyguard that an objective is about in place of its icon.
class LurvanTopHudObjectiveElement : public TopHudObjectiveElement {
    REFLECTED(LurvanTopHudObjectiveElement);

    void Init(const std::shared_ptr<Objective>& objective, const ClickHandler& claimRewardCallback) override;

private:
    Ref<SceneObject> _dancerContainer;
    Ref<Image> _dancerSpriteImage;
    Ref<Image> _dancerTableImage;
    Ref<Image> _dancerArrowImage;
};
