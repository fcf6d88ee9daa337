#pragma once

#include "ui/hud/boosters/AActiveBoosterView.h"

class Text;

// The boost popup's bar: the time left, and how far one more video would take it.
class ActiveBoosterViewAd : public AActiveBoosterView {
    REFLECTED(ActiveBoosterViewAd);

    // This close to the maximum, the booster counts as full.
    static constexpr int MAX_BAR_DISPLAY_TIME_IN_MINUTES = 15;

private:
    void OnEnable() override { RefreshRemainingTime(_lastMaxTime); }
    void RefreshRemainingTime(TimeSpan maxTime) override;
    std::string TimeText(TimeSpan maxTime) const;

    Ref<Text> _remainingTimeLabel;
    Ref<Slider> _remainingTimeSlider;
    Ref<Slider> _nextBoosterTimeSlider;
    bool _displayMaxIfFull = false;
    bool _includeSpriteInLabel = true;
};
