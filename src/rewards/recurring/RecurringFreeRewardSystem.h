#pragma once

#include <map>
#include <memory>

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

private:
    std::map<RecurringRewardType, std::shared_ptr<RecurringReward>> _timers;
    std::shared_ptr<RecurringReward> _seasonPassFreeGifts;
    DisposableGroup _disposables;
};
