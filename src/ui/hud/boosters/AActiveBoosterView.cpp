/*
 * Binds a view to one booster and calls the virtual RefreshRemainingTime when that booster reports
 * a change. The subscriptions live in a group that is emptied on every new binding and on disable,
 * while the booster and the bar length stay remembered, so a subclass can bind again later. The
 * helpers give the subclasses one way to read the time and fill the bars.
 */
#include "ui/hud/boosters/AActiveBoosterView.h"

#include "economy/boosters/Booster.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Slider.h"

namespace {

void Fill(const Ref<Slider>& bar, double seconds, TimeSpan maxTime) {
    if (!bar) return;
    bar->SetMaxValue(static_cast<float>(maxTime.TotalSeconds()));
    bar->SetValue(static_cast<float>(seconds));
}

}  // namespace

DESCRIBE(AActiveBoosterView) {
    type.Base<Component>()
        .Field("adPanel", &AActiveBoosterView::_adPanel)
        .Field("supremePassPanel", &AActiveBoosterView::_supremePassPanel);
}

void AActiveBoosterView::SetBooster(Booster& activeBooster, TimeSpan maxTime) {
    // An override has to add its own subscriptions after calling this method, or they would be
    // dropped here.
    _disposables.Clear();
    _bindedBooster = &activeBooster;
    _lastMaxTime = maxTime;
    _disposables += activeBooster.RemainingSeconds.Subscribe([this] { RefreshRemainingTime(_lastMaxTime); });
    _disposables += activeBooster.Changed.Subscribe([this] { RefreshRemainingTime(_lastMaxTime); });
}

void AActiveBoosterView::SetSubscriptionState(bool isSubscriptionActive) {
    _isSubscriptionActive = isSubscriptionActive;
    Show(_supremePassPanel, isSubscriptionActive);
    Show(_adPanel, !isSubscriptionActive);
    RefreshRemainingTime(_lastMaxTime);
}

bool AActiveBoosterView::IsRunning() const { return _bindedBooster && _bindedBooster->IsActive(); }

TimeSpan AActiveBoosterView::TimeLeft() const { return IsRunning() ? _bindedBooster->TimeLeft() : TimeSpan::Zero(); }

std::string AActiveBoosterView::InUnits(TimeSpan time) {
    return Strings::Format("{0}h {1}m {2}s", static_cast<int>(time.TotalHours()), time.Minutes(), time.Seconds());
}

void AActiveBoosterView::Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void AActiveBoosterView::ShowTimeLeft(const Ref<Slider>& bar, TimeSpan maxTime) const {
    // Rounded down to whole seconds: 59.7 seconds left fills the bar to 59.
    Fill(bar, std::floor(TimeLeft().TotalSeconds()), maxTime);
}

void AActiveBoosterView::ShowTimeAfterNextBoost(const Ref<Slider>& bar, TimeSpan maxTime) const {
    // A stopped booster counts as zero, so a next boost of 30 minutes gives 0 + 30 * 60 = 1800
    // seconds. Without a booster the bar is left as it was.
    if (_bindedBooster) Fill(bar, TimeLeft().TotalSeconds() + _bindedBooster->NextTimeBoostMinutes() * 60, maxTime);
}
