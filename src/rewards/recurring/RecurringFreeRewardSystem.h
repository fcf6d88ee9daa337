#pragma once

#include <map>
#include <memory>
#include <span>

#include "framework/systems/GameSystem.h"
#include "rewards/recurring/RecurringReward.h"
#include "rewards/recurring/RecurringRewardType.h"

// Owns the timers of all free rewards that come back. It takes their periods and caps from the settings when it
// wakes, so it is first asked for after the company has loaded.
class RecurringFreeRewardSystem : public GameSystem {
    REFLECTED(RecurringFreeRewardSystem);

    void AwakeSystem() override;
    void RemoveSystem() override;

    // Empty for FreeHardCurrency, which has no timer. Throws std::out_of_range for a value that is no type.
    Ref<RecurringReward> GetRecurringReward(RecurringRewardType type) const;
    Ref<RecurringReward> SeasonPassFreeGifts() const { return _seasonPassFreeGifts; }
    void Save() const;
    // Subscribers get the small time warp twice as often.
    void RefreshTimeWarpScale();

    // The saved count and time stamp of each timer, the season pass's free gifts included. The clock alone moves
    // them on: a period gone by raises the count and restarts the stamp.
    struct SavedTimer {
        PrefsKeysEnum amount;
        PrefsKeysEnum stamp;
    };
    static std::span<const SavedTimer> SavedTimers();

private:
    std::map<RecurringRewardType, std::shared_ptr<RecurringReward>> _timers;
    std::shared_ptr<RecurringReward> _seasonPassFreeGifts;
    DisposableGroup _disposables;
};
