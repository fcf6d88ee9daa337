/*
 * Prices a wheel spin against the recurring free reward of the item's type, and claims it. The
 * label reads that reward's timer, while a claim goes through a fee object that is built on first
 * use. The ad item swaps in another fee and inherits the label and the claim unchanged.
 */
#include "rewards/wheel/FreeSpinItem.h"

#include <stdexcept>

#include "engine/core/reflection/Describe.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RecurringRewardFee.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "ui/localization/Localize.h"

DESCRIBE(FreeSpinItem) { type.Base<AStoreItem>().Field("recurringRewardType", &FreeSpinItem::_type); }
DESCRIBE(FreeSpinForAdItem) { type.Base<FreeSpinItem>(); }

Ref<RecurringReward> FreeSpinItem::GetRecurringReward() const {
    return Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(_type);
}

std::string FreeSpinItem::FormattedPrice() const {
    const Ref<RecurringReward> timer = GetRecurringReward();
    // A missing timer, a ready spin or an unknown waiting time all fall through to the free label.
    if (timer && timer->NumberOfRewards().Value() == 0) {
        if (const std::optional<TimeSpan> left = timer->TimeToNextReward())
            return TimeSpanExtensions::FormatAsClock(*left);
    }
    return Localize::Text("store_free_label");
}

std::shared_ptr<Reward> FreeSpinItem::GetReward() const {
    // Throws instead of returning null, so code that handles store items alike must not ask this
    // one for its reward.
    throw std::logic_error("A free spin item grants no reward of its own");
}

std::shared_ptr<IRewardFee> FreeSpinItem::Fee() const {
    if (!_fee) _fee = std::make_shared<RecurringRewardFee>(_type, false);
    return _fee;
}

std::shared_ptr<IRewardFee> FreeSpinForAdItem::Fee() const {
    if (!_fee)
        _fee = std::make_shared<RecurringRewardFeeWithAd>(_type, VideoPlacement::LuckyWheel_FreeSpin,
                                                          AdRewardType::FreeSpin, false);
    return _fee;
}

void FreeSpinItem::TryToClaim(Callback successCallback, Callback failCallback) {
    // Fee() is virtual, so the ad item needs no claim method of its own.
    Fee()->TryToPayFee(
        [successCallback] {
            if (successCallback) successCallback();
        },
        [failCallback] {
            if (failCallback) failCallback();
        });
}
