#pragma once

#include "store/purchases/Subscription.h"
#include "ui/binding/Mediator.h"
#include "windows/boost/AdBoostPopup.h"

class AssemblyCompany;
class RewardFeeAdd;

// See GoToProductionBoost.
struct AdBoostPopupData : MediatorData {
    Ref<AssemblyCompany> Company;
    SubscriptionList Subscriptions;
    TimeSpan BoosterMaxTime;
    std::shared_ptr<::RewardFeeAdd> RewardFeeAdd;
    Ref<Booster> ActiveBooster;
    bool IsFirstGlobalBoostFree = false;
    int PrestigeLevel = 1;
};

class AdBoostPopupMediator : public Mediator<AdBoostPopupData, IAdBoostPopup> {
    void AddListeners() override;
    void SetMediatorData() override;

    IAdBoostPopup::Offer CurrentOffer() const;
    void ShowBooster();
    void ShowOffer();
    void Boost();
};
