#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "rewards/ClaimRewardVisualsData.h"
#include "ui/screen/SafeAreaPortrait.h"

class Button;
class Image;
class LocalizedLabel;
class RectTransform;
class UnlockedManagerWindowElement;

// Before a rank's chest drops: the new rank, and the stage and managers that it brings. Hidden without data.
class EventRankUpPanel : public Component, public IOverridableDefaultPosition {
    REFLECTED(EventRankUpPanel);

    // Calls back when the player has sent it away.
    void SetData(const std::optional<EventRankUpPanelData>& data, std::function<void()> onHideFinished);
    void Dispose();

    Vector2 DefaultPosition() const { return _defaultPosition; }
    void SetDefaultPosition(Vector2 position) override { _defaultPosition = position; }

private:
    void ShowLine(const AssemblyElementId& line);
    void ShowManagers(const std::vector<std::shared_ptr<ManagerViewData>>& managers);
    void Hide(std::function<void()> onHideFinished);

    Ref<RectTransform> _rectTransform;
    Ref<LocalizedLabel> _rankLabel;
    Ref<SceneObject> _managersPanel;
    Ref<SceneObject> _unlockedLinePanel;
    Ref<Image> _unlockedLineImage;
    std::vector<Ref<UnlockedManagerWindowElement>> _unlockedManagersCards;
    Ref<Button> _continueButton;
    Ref<LocalizedLabel> _andMoreLabel;
    float _animationLength = 0.25f;
    Vector2 _defaultPosition;

    Subscription _continueClicks;
    Subscription _animation;
};

// Marks a part of a rank-up animation that may grow past its own size.
class RankUpAnimationCanScaleAboveOne : public Component {
    REFLECTED(RankUpAnimationCanScaleAboveOne);
};
