/*
 * Ties store items to recurring rewards: the number of ready uses decides whether the item is
 * active, the fee is paid with one of them, and the price text turns into a countdown while none
 * is left. The reward is looked up by its type on each call, so no count or time is kept here. The
 * free chest adds a statistic and follow-up visuals on top of the base claim.
 */
#include "store/items/RecurringStoreItem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/reflection/Describe.h"
#include "framework/extensions/TimeSpanExtensions.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/fees/RecurringRewardFee.h"
#include "rewards/recurring/RecurringFreeRewardSystem.h"
#include "windows/rateus/RateUsSystem.h"

namespace {

// The tutorial, which leads to the free chest, is over by then.
constexpr int RateUsRank = 5;

}  // namespace

DESCRIBE(RecurringStoreItem) {
    type.Base<AStoreItem>()
        .Field("recurringRewardType", &RecurringStoreItem::_recurringRewardType)
        .Field("placement", &RecurringStoreItem::_placement)
        .Field("adRewardType", &RecurringStoreItem::_adRewardType);
}

DESCRIBE(FreeBoxItem) { type.Base<RecurringStoreItem>(); }

Ref<RecurringReward> RecurringStoreItem::GetRecurringReward() const {
    return Systems::Get<RecurringFreeRewardSystem>()->GetRecurringReward(_recurringRewardType);
}

// The fees' own popup would close the window that asked.
std::shared_ptr<IRewardFee> RecurringStoreItem::Fee() const {
    if (!_placement) return std::make_shared<RecurringRewardFee>(_recurringRewardType, false);
    return std::make_shared<RecurringRewardFeeWithAd>(_recurringRewardType, *_placement, _adRewardType, false);
}

bool RecurringStoreItem::IsActive() const { return GetRecurringReward()->NumberOfRewards().Value() > 0; }

std::string RecurringStoreItem::FormattedPrice() const {
    if (IsActive()) return AStoreItem::FormattedPrice();
    // A missing next time is shown as a default time span.
    return TimeSpanExtensions::FormatTimeSpanForDisplay(GetRecurringReward()->TimeToNextReward().value_or(TimeSpan()));
}

void FreeBoxItem::Claim(RewardFeeType paidAs) {
    RecurringStoreItem::Claim(paidAs);
    // Counts one chest per claim, whichever way it was paid for.
    GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::CollectFreeChest, 1);
}

ClaimVisuals FreeBoxItem::Visuals() const {
    ClaimVisuals visuals = RecurringStoreItem::Visuals();
    visuals->ShowInterstitialAfterClaim = true;
    // The rank is read when the visuals are built, not when they finish. At rank 4 OnFinished
    // stays as the base class left it; from rank 5 on it is replaced.
    if (AssemblyCompany::GetCurrentRank() >= RateUsRank)
        visuals->OnFinished = [] {
            Systems::Get<RateUsSystem>()->TryOpenRateUsPopup(RateUsPopupEntryPoint::FreeChest);
        };
    return visuals;
}
