/*
 * Writes the time left as a label and on two bars, one for now and one for after the next boost.
 * Every refresh goes through RefreshRemainingTime, with TimeText choosing between "MAX", a time
 * and "0s".
 */
#include "ui/hud/boosters/ActiveBoosterViewAd.h"

#include "economy/boosters/Booster.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/localization/Localize.h"

DESCRIBE(ActiveBoosterViewAd) {
    type.Base<AActiveBoosterView>()
        .Field("remainingTimeLabel", &ActiveBoosterViewAd::_remainingTimeLabel)
        .Field("remainingTimeSlider", &ActiveBoosterViewAd::_remainingTimeSlider)
        .Field("nextBoosterTimeSlider", &ActiveBoosterViewAd::_nextBoosterTimeSlider)
        .Field("displayMaxIfFull", &ActiveBoosterViewAd::_displayMaxIfFull)
        .Field("includeSpriteInLabel", &ActiveBoosterViewAd::_includeSpriteInLabel);
}

void ActiveBoosterViewAd::RefreshRemainingTime(TimeSpan maxTime) {
    _remainingTimeLabel->SetText(TimeText(maxTime));
    // Under a subscription the label alone is updated, and the bars keep their last values.
    if (IsSubscriptionActive()) return;
    ShowTimeLeft(_remainingTimeSlider, maxTime);
    ShowTimeAfterNextBoost(_nextBoosterTimeSlider, maxTime);
}

std::string ActiveBoosterViewAd::TimeText(TimeSpan maxTime) const {
    const bool running = _bindedBooster && _bindedBooster->IsActive();
    // With a maximum of 360 minutes, 346 left is 14 short and counts as full; 345 is 15 short and
    // does not. A stopped booster is never full, however small the maximum.
    const bool isFull = running && (maxTime - TimeLeft()).TotalMinutes() < MAX_BAR_DISPLAY_TIME_IN_MINUTES;
    if (IsSubscriptionActive() || (isFull && _displayMaxIfFull)) return Localize::Text("MAX");
    const std::string time = running ? TimeSpanExtensions::FormatTimeSpanForDisplayBonusNoCapHours(TimeLeft()) : "0s";
    return _includeSpriteInLabel ? "<sprite=0> " + time : time;
}
