#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/events/GameEvent.h"

enum class PrefsKeysEnum;

struct RecurringRewardClaimedGameEvent : GameEvent {};

// A count of free rewards that grows by one each period of the game clock, up to a cap, also while the player is away.
// The count and the start of the running period live in the save. One that never ran is full.
class RecurringReward : public Object {
public:
    RecurringReward(float refreshRewardTimeInSeconds, int maxStackedAmount, PrefsKeysEnum amountSavingPrefsKey,
                    PrefsKeysEnum timerSavingPrefsKey, float timeScale = 1);

    ReadOnlyReactiveProperty<int> NumberOfRewards() const { return _numberOfRewards; }
    int MaxStackedAmount() const { return _maxStackedAmount; }
    // The period, as the scale shortens it.
    float RefreshRewardTimeInSeconds() const { return _refreshRewardTimeInSeconds / _timeScale; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);
    // Nothing while it is full.
    std::optional<TimeSpan> TimeToNextReward() const;
    DateTime NextRewardTimeServer() const { return _nextRewardTimeServer; }

    void Claim();
    // Fills it.
    void Reset();
    // May go over the cap.
    void AddSingleUsages(int numUsages);
    // Works out anew when the next reward is due.
    void Refresh() { RefreshNextRewardTime(_numberOfRewards.Value()); }
    void Save() const;
    virtual void Dispose() {
        _tick.Dispose();
        _clockSet.Dispose();
    }

    // The rewards that a time since the period began is worth: one once the first period is past, one for each whole
    // period once more than two have passed, and all of them for a period of zero. A time of exactly two periods is
    // worth one: the second period ends at the moment the first reward restarts the clock.
    static int CreditedRewards(double elapsedSeconds, double periodSeconds, int cap);

protected:
    // A period runs and its end has been worked out anew, for a stack that holds count.
    virtual void OnRewardTimeRecalculated(int /*count*/) {}

private:
    bool IsFull() const { return _numberOfRewards.Value() >= _maxStackedAmount; }
    void RefreshAmountOfRewards();
    void SetCount(int count);
    void RefreshNextRewardTime(int count);
    std::optional<DateTime> LoadStamp();
    void RestartPeriod();

    float _refreshRewardTimeInSeconds;
    int _maxStackedAmount;
    PrefsKeysEnum _amountSavingPrefsKey;
    PrefsKeysEnum _timerSavingPrefsKey;
    float _timeScale;
    DateTime _nextRewardTimeServer;
    ReactiveProperty<int> _numberOfRewards{0};
    Subscription _tick;
    Subscription _clockSet;
};
