/*
 * Turns a stored Deal record into a store item that sells once. The record decides the fee: hard
 * currency, research currency, or a video whose placement depends on the kind of deal. TryToClaim
 * leaves payment to the base class, which calls Claim once the fee is paid. Claim marks the deal
 * as bought and has it saved before the base class grants the reward; from then on the item is
 * inactive and shows the sold text.
 */
#include "store/deals/CustomStoreItem.h"

#include "economy/stats/PlayerStats.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/CurrentCompany.h"
#include "rewards/cards/ManagerReward.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "rewards/fees/RewardFees.h"
#include "store/StoreEvents.h"
#include "store/deals/StoreItemsPicker.h"
#include "ui/localization/Localize.h"

namespace {

std::shared_ptr<IRewardFee> VideoFee(CustomItemType type) {
    using enum VideoPlacement;
    const auto video = [](VideoPlacement placement, AdRewardType reward) {
        return std::make_shared<RewardFeeAdd>(placement, reward);
    };
    switch (type) {
        case CustomItemType::Chest: return video(Video_Store_DailyChest, AdRewardType::Chest);
        case CustomItemType::Gold: return video(Video_Store_DailyGold, AdRewardType::Gold);
        case CustomItemType::Research: return video(Video_Store_DailyResearch, AdRewardType::Research);
        case CustomItemType::Trophies: return video(Video_Store_DailyTrophies, AdRewardType::Trophies);
        case CustomItemType::ManagerCard: break;
    }
    // Manager cards leave the switch by break and end here, so each path returns a fee.
    return video(Video_Store_DailyManager, AdRewardType::ManagerCards);
}

}  // namespace

DESCRIBE(CustomStoreItem) { type.Base<AStoreItem>(); }

DESCRIBE(CustomStoreItem::Deal) {
    type.Field("type", &Deal::Type)
        .Saved()
        .Field("reward", &Deal::Reward)
        .Saved()
        .Field("feeType", &Deal::FeeType)
        .Saved()
        .Field("price", &Deal::Price)
        .Saved()
        .Field("bought", &Deal::Bought)
        .Saved();
}

CustomStoreItem::CustomStoreItem(Deal deal) : _deal(std::move(deal)) {
    // LoadShelf in the picker catches this error, so a single stored deal without a reward leads
    // to a whole new draw.
    if (_deal.Reward.IsRewardNull()) throw DataError("A daily deal has no reward");
    _objectName = "DailyDeal";
    SetReward(_deal.Reward.GetReward());
    // Deals paid in a currency show the claim window first; a video deal does not.
    claimWithRewardWindow = _deal.FeeType != RewardFeeType::AdRequired;
}

std::shared_ptr<IRewardFee> CustomStoreItem::Fee() const {
    const std::string itemId = GetReward()->ItemId();
    const ItemCategory category = CustomItemTypeExtensions::ToItemCategory(_deal.Type);
    if (_deal.FeeType == RewardFeeType::HardCurrencyPurchase)
        return std::make_shared<RewardFeeHardCurrency>(_deal.Price, itemId, category, true);
    if (_deal.FeeType == RewardFeeType::ResearchCurrencyPurchase)
        return std::make_shared<RewardFeeResearch>(_deal.Price, itemId, category);
    return VideoFee(_deal.Type);
}

std::string CustomStoreItem::FormattedPrice() const {
    return _deal.Bought ? Localize::Text("store_sold") : AStoreItem::FormattedPrice();
}

void CustomStoreItem::TryToClaim(Callback successCallback, Callback failCallback) {
    if (!_deal.Bought) return AStoreItem::TryToClaim(std::move(successCallback), std::move(failCallback));
    // A sold deal starts no payment and only reports failure, if the caller gave a callback for
    // it.
    if (failCallback) failCallback();
}

void CustomStoreItem::Claim(RewardFeeType paidAs) {
    _deal.Bought = true;
    // Bought has to be set before this, because SaveItems copies each item's Deal as it stands at
    // that moment.
    StoreItemsPicker::SaveItems(CurrentCompany::Get());
    AStoreItem::Claim(paidAs);
    if (const auto cards = std::dynamic_pointer_cast<ManagerReward>(GetReward()))
        GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::CollectCardsFromDailyDeals,
                                                             cards->NumElements);
    EventsManager::SendEvent(CustomItemObtainedGameEvent{.Item = Shared<CustomStoreItem>()});
}
