/*
 * Joins the popup's data with its mediator; the data object is its own fee source, so a holder of
 * IMediatorDataWithFee can ask it for the fee and for the ad's visibility.
 */
#pragma once

#include "rewards/fees/IMediatorDataWithFee.h"
#include "rewards/fees/RewardFeeAdd.h"
#include "store/purchases/Subscription.h"
#include "ui/binding/Mediator.h"
#include "windows/boost/AdBoostPopup.h"

class AssemblyCompany;

// See GoToProductionBoost.
struct AdBoostPopupData : MediatorData, IMediatorDataWithFee {
    Ref<AssemblyCompany> Company;
    SubscriptionList Subscriptions;
    TimeSpan BoosterMaxTime;
    std::shared_ptr<::RewardFeeAdd> RewardFeeAdd;
    Ref<Booster> ActiveBooster;
    bool IsFirstGlobalBoostFree = false;
    int PrestigeLevel = 1;

    // Lends a raw pointer while the shared pointer keeps ownership; it is null as long as
    // RewardFeeAdd is unset.
    IRewardFee* RewardFee() override { return RewardFeeAdd.get(); }
    // The first global boost is a gift, with no video to watch.
    bool IsAdVisible() const override { return !IsFirstGlobalBoostFree; }
};

class AdBoostPopupMediator : public Mediator<AdBoostPopupData, IAdBoostPopup> {
    void AddListeners() override;
    void SetMediatorData() override;

    IAdBoostPopup::Offer CurrentOffer() const;
    void ShowBooster();
    void ShowOffer();
    void Boost();
};
