/*
 * Carries a store item from its display to its claimed reward. Name, picture and price fall back
 * on the reward or the fee where content gives none. TryToClaim asks the subclass for its fee, and
 * once that is paid it calls Claim, which grants the reward and sends the events; then the caller
 * is told and the game is saved.
 */
#include "store/items/AStoreItem.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/inventory/AwardEvent.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/Reward.h"
#include "rewards/fees/IRewardFee.h"
#include "store/StoreEvents.h"
#include "ui/localization/Localize.h"

namespace {

// Any fee other than a video or a free claim counts as a purchase.
GainType GainFor(RewardFeeType fee) {
    if (fee == RewardFeeType::AdRequired) return GainType::AdReward;
    return fee == RewardFeeType::Free ? GainType::Earned : GainType::Purchased;
}

}  // namespace

DESCRIBE(AStoreItem) {
    type.Base<Object>()
        .Field("name", &AStoreItem::_objectName)
        .Field("nameKey", &AStoreItem::_nameKey)
        .Field("storePortrait", &AStoreItem::_storePortrait)
        .Field("unlockRank", &AStoreItem::_unlockRank)
        .Field("claimWithRewardWindow", &AStoreItem::claimWithRewardWindow)
        .Field("reward", &AStoreItem::_reward);
}

std::string AStoreItem::Name() const {
    return Localize::TextOrItself(_nameKey.empty() ? GetReward()->Name() : _nameKey);
}

Sprite AStoreItem::StorePortrait() const {
    if (_storePortrait) return _storePortrait;
    const Sprite portrait = GetReward()->Portrait();
    // The large icon is the last resort, after the item's own picture and the reward's portrait.
    return portrait ? portrait : GetReward()->TryGetSpecificIcon(IconType::Large);
}

std::string AStoreItem::FormattedPrice() const { return Localize::TextOrItself(Fee()->ButtonDescription()); }

bool AStoreItem::AvailableInStore() const { return AssemblyCompany::GetCurrentRank() >= _unlockRank; }

void AStoreItem::TryToClaim(Callback successCallback, Callback failCallback) {
    const std::shared_ptr<IRewardFee> fee = Fee();
    // Paying may change what the fee is: the last stacked use was free, the next costs gold.
    const RewardFeeType paidAs = fee->FeeType();
    // Payment may finish later, so the callback holds shared pointers to the item and the fee to
    // keep both alive until then.
    const auto onPaid = [self = Shared<AStoreItem>(), fee, paidAs, successCallback] {
        self->Claim(paidAs);
        if (successCallback) successCallback();
        // Saving comes last so that the save includes the reward and whatever the success callback
        // changed.
        if (const auto flow = Systems::Find<GameFlowSystem>()) flow->SaveCurrentGameState();
    };
    fee->TryToPayFee(onPaid, std::move(failCallback));
}

ClaimVisuals AStoreItem::Visuals() const { return GetReward()->DefaultVisualData(); }

void AStoreItem::Claim(RewardFeeType paidAs) {
    // This pointer keeps the claimed reward alive for the steps below, even after _reward is
    // replaced.
    const std::shared_ptr<Reward> reward = GetReward();
    reward->ClaimReward(Visuals(), GainFor(paidAs));
    EventsManager::SendEvent(AwardEvent(*reward, AwardSource::Store, paidAs));
    EventsManager::SendEvent(StoreItemClaimedGameEvent{.Name = _objectName, .Reward = reward, .Fee = Fee()});

    // The popup goes on reading what this chest drew, so the next one is a fresh copy.
    if (reward == _reward && std::dynamic_pointer_cast<IRewardWithContent>(reward)) {
        // Only the item's own reward is renewed; where a subclass returns a different one from
        // GetReward, _reward stays as it is.
        const RewardData copy(reward);
        copy.Deserialize();
        _reward = copy.GetReward();
    }
}
