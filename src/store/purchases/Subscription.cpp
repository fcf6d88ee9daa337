/*
 * Answers questions about a subscription by asking the current store on each call; without a store
 * it is inactive, has no trial and no time left. Claiming only opens the offer, and the purchase
 * runs through the fee, which ends in GrantPurchase. That grants the reward, records the purchase
 * in the save and then lets the game flow show its chest message.
 */
#include "store/purchases/Subscription.h"

#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "rewards/CurrentCompany.h"
#include "rewards/kinds/SupremePassReward.h"
#include "save/SaveSystem.h"
#include "store/purchases/IStoreFacade.h"
#include "store/purchases/PurchaseFees.h"
#include "ui/localization/Localize.h"
#include "windows/store/StoreCommands.h"

namespace Store {

DESCRIBE(Subscription) {
    type.Base<InApp>()
        .Field("periodDays", &Subscription::_periodDays)
        .Field("trialDays", &Subscription::_trialDays)
        .Field("periodKey", &Subscription::_periodKey);
}

SubscriptionState Subscription::State() const {
    const IStoreFacade* store = IStoreFacade::Current();
    return store ? store->GetSubscriptionState(*this) : SubscriptionState::Inactive;
}

bool Subscription::FreeTrialAvailable() const {
    const IStoreFacade* store = IStoreFacade::Current();
    return store && store->IsFreeTrialAvailable(*this);
}

std::optional<TimeSpan> Subscription::TimeLeft() const {
    const IStoreFacade* store = IStoreFacade::Current();
    return store ? store->GetSubscriptionTimeLeft(*this) : std::nullopt;
}

std::string Subscription::Description() const {
    // The reward may be missing or may not describe itself; both leave the cast null and give an
    // empty text.
    const auto described = std::dynamic_pointer_cast<IRewardDescription>(GetReward());
    return described ? described->Description() : std::string();
}

std::string Subscription::PeriodName() const { return Localize::Text(_periodKey); }

std::shared_ptr<IRewardFee> Subscription::Fee() const {
    return std::make_shared<RewardFeeSubscription>(const_cast<Subscription*>(this));
}

// Neither callback is kept or called, so a caller learns nothing of the outcome from here.
void Subscription::TryToClaim(Callback, Callback) { OpenSubscriptionOffer(); }

void Subscription::GrantPurchase(const std::string& payload) {
    InApp::GrantPurchase(payload);
    SaveSubscriptionPurchaseState();
    Systems::Get<GameFlowSystem>()->TryDisplaySupremePassChestMessage(CurrentCompany::Get(), true);
}

void Subscription::SaveSubscriptionPurchaseState() const {
    // The store is asked again here, so the mark is written only if it already reports the
    // subscription. Every state but Inactive counts, OnHold included, although GetIsActive treats
    // that one as giving no benefits.
    if (State() != SubscriptionState::Inactive)
        Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::SubscriptionBought, PrefsTypeEnum::Store, 1);
}

}  // namespace Store
