/*
 * Builds award events and reduces two other scales, what a reward costs and how something was
 * gained, to the one scale of pay types. The constructor that takes a reward reads category, item
 * id and quantity from it and passes them on, so the event holds its own values and no reference
 * to the reward.
 */
#include "economy/inventory/AwardEvent.h"

#include "rewards/Reward.h"

AwardEvent::AwardEvent(AwardSource source, ItemCategory category, std::string id, std::string quantity,
                       AwardPayType payType)
    : Source(source), Category(category), Id(std::move(id)), Quantity(std::move(quantity)), Pay(payType) {}

AwardEvent::AwardEvent(const Reward& reward, AwardSource source, AwardPayType payType)
    : AwardEvent(source, reward.Category(), reward.ItemId(), reward.Quantity(), payType) {}

AwardPayType AwardEvent::ConvertRewardFeeTypeToPayType(RewardFeeType feeType) {
    switch (feeType) {
        case RewardFeeType::InApp: return AwardPayType::InApp;
        case RewardFeeType::HardCurrencyPurchase: return AwardPayType::HardCurrencyPurchase;
        case RewardFeeType::ResearchCurrencyPurchase: return AwardPayType::ResearchCurrencyPurchase;
        case RewardFeeType::AdRequired: return AwardPayType::Ad;
        case RewardFeeType::Free: return AwardPayType::Free;
        case RewardFeeType::Subscription: return AwardPayType::Subscription;
        // Locked ends here, having no pay type that matches it.
        default: return AwardPayType::Unknown;
    }
}

AwardPayType AwardEvent::ConvertGainTypeToPayType(GainType gainType) {
    switch (gainType) {
        case GainType::Earned:
        case GainType::RedeemCode:
        case GainType::Cheats:
        // None of these four was paid for, so a redeemed code counts as free just as an earned
        // reward does.
        case GainType::Granted: return AwardPayType::Free;
        case GainType::Purchased: return AwardPayType::InApp;
        case GainType::AdReward: return AwardPayType::Ad;
        // Reached by GooglePlayPass and None.
        default: return AwardPayType::Unknown;
    }
}
