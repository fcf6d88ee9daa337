#pragma once

#include <vector>

#include "ui/hud/boosters/AActiveBoosterView.h"

class Text;

// A booster button that counts down to the second, and warns when little time is left.
class ActiveBoosterViewHud : public AActiveBoosterView {
    REFLECTED(ActiveBoosterViewHud);

    Ref<Button> SelectButton() const override { return _selectButton; }

protected:
    void OnEnable() override;
    void RefreshRemainingTime(TimeSpan maxTime) override;

private:
    Ref<Button> _selectButton;
    Ref<Text> _remainingTimeLabel;
    Ref<Slider> _remainingTimeSlider;
    Ref<SceneObject> _inactivePanel;
    Ref<SceneObject> _activePanel;
    std::vector<Ref<SceneObject>> _shortTimeObjects;
    int _shortTimeThresholdMinutes = 0;
};

// The night club's, which also shows the multiplier.
class LurvanActiveBooster : public ActiveBoosterViewHud {
    REFLECTED(LurvanActiveBooster);

private:
    void RefreshRemainingTime(TimeSpan maxTime) override;

    Ref<Text> _multiplierLabel;
};

// A booster button on which the present tier and the next take turns.
class BlinkingActiveBoosterViewHud : public AActiveBoosterView {
    REFLECTED(BlinkingActiveBoosterViewHud);

    Ref<Button> SelectButton() const override { return _selectButton; }
    void SetBooster(Booster& activeBooster, TimeSpan maxTime) override;
    void SetSubscriptionState(bool isSubscriptionActive) override;

private:
    void OnEnable() override;
    void Refresh(int tick);
    void ShowTier(int tier, const std::string& description);

    Ref<SceneObject> _supremePassContent;
    Ref<Button> _selectButton;
    Ref<Text> _boosterDescription;
    // One for each tier, from tier 0 on.
    std::vector<Ref<SceneObject>> _boosterLevels;
};
