/*
 * Draws two kinds of booster button. One follows the booster's time and switches panels, label and
 * warnings with it; the other runs on a timer of its own and alternates between two tiers. Both
 * lose their subscriptions when disabled, so on enable they bind again to the booster they
 * remember, or draw an unbound state if there is none.
 */
#include "ui/hud/boosters/ActiveBoosterViewHud.h"

#include <fmt/format.h>

#include "economy/boosters/Booster.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "ui/hud/boosters/ActiveBoosterViewAd.h"
#include "ui/localization/Localize.h"

namespace {

constexpr float BlinkTickSeconds = 0.25f;
// Four ticks of 0.25 seconds: each of the two tiers stays up for one second.
constexpr int TicksPerBlink = 4;

std::string DescribeNextBoost(const Booster& booster) {
    // A boost that raises the multiplier is described by both values, as in "2x<sprite=5>3x"; one
    // that keeps it is described by the time it adds, after "2x+".
    if (!booster.NextMultiplierIsEqual())
        return Strings::Format("{0}x<sprite=5>{1}x", booster.Multiplier(), booster.NextBoosterMultiplier());
    const TimeSpan added = TimeSpan::FromMinutes(booster.NextTimeBoostMinutes());
    return Strings::Format("{0}x+{1}", booster.Multiplier(),
                           TimeSpanExtensions::FormatTimeSpanForDisplayBonusCapAbove6h(added));
}

}  // namespace

DESCRIBE(ActiveBoosterViewHud) {
    type.Base<AActiveBoosterView>()
        .Field("selectButton", &ActiveBoosterViewHud::_selectButton)
        .Field("remainingTimeLabel", &ActiveBoosterViewHud::_remainingTimeLabel)
        .Field("remainingTimeSlider", &ActiveBoosterViewHud::_remainingTimeSlider)
        .Field("inactivePanel", &ActiveBoosterViewHud::_inactivePanel)
        .Field("activePanel", &ActiveBoosterViewHud::_activePanel)
        .Field("shortTimeObjects", &ActiveBoosterViewHud::_shortTimeObjects)
        .Field("shortTimeThresholdMinutes", &ActiveBoosterViewHud::_shortTimeThresholdMinutes);
}

DESCRIBE(LurvanActiveBooster) {
    type.Base<ActiveBoosterViewHud>().Field("multiplierLabel", &LurvanActiveBooster::_multiplierLabel);
}

DESCRIBE(BlinkingActiveBoosterViewHud) {
    type.Base<AActiveBoosterView>()
        .Field("supremePassContent", &BlinkingActiveBoosterViewHud::_supremePassContent)
        .Field("selectButton", &BlinkingActiveBoosterViewHud::_selectButton)
        .Field("boosterDescription", &BlinkingActiveBoosterViewHud::_boosterDescription)
        .Field("boosterLevels", &BlinkingActiveBoosterViewHud::_boosterLevels);
}

void ActiveBoosterViewHud::OnEnable() {
    // The base class cleared the subscriptions on disable, so without a new binding the view would
    // no longer follow its booster.
    if (_bindedBooster) return SetBooster(*_bindedBooster, _lastMaxTime);
    RefreshRemainingTime(_lastMaxTime);
}

void ActiveBoosterViewHud::RefreshRemainingTime(TimeSpan maxTime) {
    const bool endless = IsSubscriptionActive();
    const bool running = _bindedBooster && _bindedBooster->IsActive();
    _remainingTimeLabel->SetText(endless ? Localize::Text("MAX") : InUnits(TimeLeft()));
    Show(_inactivePanel, !running && !endless);
    // An endless boost counts as active even when no timed one runs, so exactly one of the two
    // panels is up.
    Show(_activePanel, running || endless);
    if (!endless) ShowTimeLeft(_remainingTimeSlider, maxTime);

    // The limit itself is included: with a threshold of 10, the warning shows at 10 minutes left
    // but not at 11. An endless or stopped boost does not warn.
    const bool shortTime = running && !endless && TimeLeft().TotalMinutes() <= _shortTimeThresholdMinutes;
    for (const Ref<SceneObject>& warning : _shortTimeObjects) Show(warning, shortTime);
}

void LurvanActiveBooster::RefreshRemainingTime(TimeSpan maxTime) {
    ActiveBoosterViewHud::RefreshRemainingTime(maxTime);
    if (_multiplierLabel && _bindedBooster)
        _multiplierLabel->SetText(Strings::Format("x{0}", _bindedBooster->EffectiveMultiplier()));
}

void BlinkingActiveBoosterViewHud::SetBooster(Booster& activeBooster, TimeSpan maxTime) {
    AActiveBoosterView::SetBooster(activeBooster, maxTime);
    // Draws at once instead of waiting for the timer, and starts with the present tier.
    Refresh(0);
    _disposables += Observables::Interval(BlinkTickSeconds).Subscribe([this](int tick) { Refresh(tick); });
}

void BlinkingActiveBoosterViewHud::SetSubscriptionState(bool isSubscriptionActive) {
    const auto word = [](bool flag) { return flag ? "True" : "False"; };
    EngineLog::Info(fmt::format("Set subscribtion booster button image {},{}", word(isSubscriptionActive),
                                word(static_cast<bool>(_supremePassContent))));
    AActiveBoosterView::SetSubscriptionState(isSubscriptionActive);
    // A template without this content has been dealt with by the base class already, and the
    // closing log line is skipped.
    if (!_supremePassContent) return;
    Show(_supremePassContent, isSubscriptionActive);
    EngineLog::Info("Subscription booster button image set");
}

void BlinkingActiveBoosterViewHud::OnEnable() {
    if (_bindedBooster) return SetBooster(*_bindedBooster, _lastMaxTime);
    Refresh(0);
}

void BlinkingActiveBoosterViewHud::Refresh(int tick) {
    if (!_bindedBooster) return ShowTier(0, "1x<sprite=5>2x");
    const Booster& booster = *_bindedBooster;
    // The limit is shared with the popup's bar: a next boost of 14 minutes reads as "MAX", one of
    // 15 is still offered.
    if (booster.IsMaxed() || booster.NextTimeBoostMinutes() < ActiveBoosterViewAd::MAX_BAR_DISPLAY_TIME_IN_MINUTES)
        return ShowTier(static_cast<int>(_boosterLevels.size()) - 1, Localize::Text("MAX"));

    // Ticks 0 to 3 give the present tier, 4 to 7 the next, and 8 starts over.
    const bool showsNext = tick / TicksPerBlink % 2 == 1;
    // The present tier is taken as one below the next: when the next is 2, levels 1 and 2 take
    // turns. The description is the same in both halves.
    ShowTier(booster.NextBoosterTier() - (showsNext ? 0 : 1), DescribeNextBoost(booster));
}

void BlinkingActiveBoosterViewHud::ShowTier(int tier, const std::string& description) {
    // A tier outside the list, such as -1 from an empty one, matches no index and hides every
    // level.
    for (int i = 0; i < std::ssize(_boosterLevels); ++i) Show(_boosterLevels[i], i == tier);
    if (_boosterDescription) _boosterDescription->SetText(description);
}
