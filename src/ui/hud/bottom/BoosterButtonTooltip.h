#pragma once

#include "engine/scene/Component.h"
#include "ui/tooltips/Tooltip.h"

class BottomHud;

// On the booster button: reminds the player of it at intervals, for as long as the multiplier is low.
// A tap on the button starts the wait anew.
class BoosterButtonTooltip : public Component {
    REFLECTED(BoosterButtonTooltip);

    // An interval below 1 starts no reminder.
    void SetBoosterPopupReminder(int seconds);
    bool IsVisible() const { return _tooltip && _tooltip->IsVisible(); }
    // For the tutorial. A reminder that falls due meanwhile waits.
    void Block(bool blocked);

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void TrySetPopupTimer();
    void RefreshTooltip();
    // Whether the button and the bubble's anchor are on the screen and a tap reaches the button: not while the bar has
    // slid away under a window, nor while a lesson's shade lies over it.
    bool ButtonInReach() const;
    // Empty while there is nothing to remind of, or nothing on the screen to point at.
    std::string ReminderKey() const;
    void ShowTooltip(const std::string& key);

    Ref<BottomHud> _bottomHud;
    Ref<SceneObject> _tooltipAnchor;
    Template<TooltipObject> _infoCloud;

    std::unique_ptr<Tooltip> _tooltip;
    int _boosterPopupIntervalSeconds = 0;
    // In game time; empty while the timer stands.
    std::optional<double> _dueAt;
    bool _blockedByTutorial = false;
    Subscription _tooltipTimer;
    Subscription _clickDisposable;
};
