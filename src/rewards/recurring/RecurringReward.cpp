/*
 * Counts up free rewards from a saved time stamp instead of a running countdown, so time spent
 * away counts too. A tick each second compares the clock with the stamp, credits the periods gone
 * by and restarts the stamp. Changes of the count pass through SetCount, which works out the next
 * due time from the stamp, so a stamp that has to move must move first.
 */
#include "rewards/recurring/RecurringReward.h"

#include "backend/time/ClockStamps.h"
#include "backend/time/TimeSystem.h"
#include "engine/core/rx/Observable.h"
#include "framework/events/EventsManager.h"
#include "save/SaveSystem.h"

namespace {

DateTime Now() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }

}  // namespace

RecurringReward::RecurringReward(float refreshRewardTimeInSeconds, int maxStackedAmount,
                                 PrefsKeysEnum amountSavingPrefsKey, PrefsKeysEnum timerSavingPrefsKey, float timeScale)
    : _refreshRewardTimeInSeconds(refreshRewardTimeInSeconds),
      _maxStackedAmount(std::max(maxStackedAmount, 0)),
      _amountSavingPrefsKey(amountSavingPrefsKey),
      _timerSavingPrefsKey(timerSavingPrefsKey),
      _timeScale(timeScale) {
    const int saved = Systems::Get<SaveSystem>()->GetInt(_amountSavingPrefsKey);
    // A saved count above the present cap, as after the cap was lowered, is cut down to it.
    _numberOfRewards.SetValue(std::clamp(saved, 0, _maxStackedAmount));
    Refresh();
    RefreshAmountOfRewards();
    _tick = Observables::Interval(1, TimeKind::Real).Subscribe([this] { RefreshAmountOfRewards(); });
    // The stamp has moved with the clock: the period ends where it now says.
    _clockSet = EventsManager::AddListener<ClockSetGameEvent>([this] { Refresh(); });
}

void RecurringReward::SetTimeScale(float scale) {
    _timeScale = scale;
    Refresh();
}

std::optional<TimeSpan> RecurringReward::TimeToNextReward() const {
    if (IsFull()) return {};
    return TimeSpan::FromMilliseconds(std::round((_nextRewardTimeServer - Now()).TotalMilliseconds()));
}

void RecurringReward::Claim() {
    const int left = std::max(0, _numberOfRewards.Value() - 1);
    // No period runs while the stack is full.
    if (left == _maxStackedAmount - 1) RestartPeriod();
    SetCount(left);
    RefreshAmountOfRewards();
    EventsManager::SendEvent(RecurringRewardClaimedGameEvent());
}

void RecurringReward::Reset() { SetCount(_maxStackedAmount); }

void RecurringReward::AddSingleUsages(int numUsages) { SetCount(_numberOfRewards.Value() + numUsages); }

void RecurringReward::Save() const {
    Systems::Get<SaveSystem>()->SaveInt(_amountSavingPrefsKey, PrefsTypeEnum::Store, _numberOfRewards.Value());
}

// The count is stored with every change, so that it can never fall behind the stamp.
void RecurringReward::SetCount(int count) {
    // Comes before the new count is published, so whoever reacts to the count already reads the
    // matching due time.
    RefreshNextRewardTime(count);
    _numberOfRewards.SetValue(count);
    Save();
}

void RecurringReward::RefreshAmountOfRewards() {
    const int count = _numberOfRewards.Value();
    const std::optional<DateTime> stamp = LoadStamp();
    if (!stamp) {
        // No stamp means that no period ever began, and such a stack is filled. The comparison
        // keeps the tick from saving a full stack again every second.
        if (count != _maxStackedAmount) Reset();
        return;
    }
    const int credited =
        CreditedRewards((Now() - *stamp).TotalSeconds(), RefreshRewardTimeInSeconds(), _maxStackedAmount);
    if (credited == 0) return;
    // What is left over of a period is not carried into the next.
    RestartPeriod();
    // Has to follow the restart, because SetCount derives the next due time from the stored stamp.
    SetCount(std::min(count + credited, _maxStackedAmount));
}

int RecurringReward::CreditedRewards(double elapsedSeconds, double periodSeconds, int cap) {
    // With a period of 14400 and a cap of 3, 14400 seconds are worth 0, 20000 and 28800 are worth
    // 1, 30000 are worth 2 and 100000 are worth 3. A negative time, after the clock went back, is
    // worth nothing for any positive period.
    if (elapsedSeconds <= periodSeconds) return 0;
    // Must stand before the division below.
    if (periodSeconds <= 0) return cap;
    // Only past two periods does every whole period count; up to then the time is worth one.
    if (elapsedSeconds <= 2.0f * static_cast<float>(periodSeconds)) return std::min(1, cap);
    return static_cast<int>(std::min(std::floor(elapsedSeconds / periodSeconds), static_cast<double>(cap)));
}

void RecurringReward::RefreshNextRewardTime(int count) {
    const std::optional<DateTime> stamp = LoadStamp();
    if (!stamp) {
        _nextRewardTimeServer = Now();
    } else if (count >= _maxStackedAmount) {
        // A full stack waits for nothing, so its due time lies beyond any real date.
        _nextRewardTimeServer = DateTime::MaxValue();
    } else {
        _nextRewardTimeServer = stamp->AddSeconds(RefreshRewardTimeInSeconds());
        OnRewardTimeRecalculated(count);
    }
}

std::optional<DateTime> RecurringReward::LoadStamp() {
    const auto save = Systems::Get<SaveSystem>();
    try {
        return ClockStamps::Load(_timerSavingPrefsKey);
    } catch (const std::exception& error) {
        // An unreadable stamp starts a new period and leaves the count alone. Returning nothing
        // instead would look like a timer that never ran, and fill the stack.
        save->SetAsideUnreadable(_timerSavingPrefsKey, error);
        RestartPeriod();
        return Now();
    }
}

void RecurringReward::RestartPeriod() { ClockStamps::Save(_timerSavingPrefsKey, PrefsTypeEnum::Store, Now()); }
