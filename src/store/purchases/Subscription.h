#pragma once

#include "store/purchases/InApp.h"

namespace Store {

// The supreme pass, for one length of time. While it is active the booster stays at its top, small time warps come
// twice as often and a chest arrives every day; whoever gives one of these asks IsAnySubscriptionActive.
class Subscription : public InApp, public ISubscription {
    REFLECTED(Subscription);

    SubscriptionState State() const override;
    TimeSpan Period() const override { return TimeSpan::FromDays(_periodDays); }
    TimeSpan TrialPeriod() const override { return TimeSpan::FromDays(_trialDays); }
    bool FreeTrialAvailable() const;
    std::optional<TimeSpan> TimeLeft() const;

    // Translated: what it brings, and "1 week".
    std::string Description() const;
    std::string PeriodName() const;

    bool IsConsumable() const override { return false; }
    std::shared_ptr<IRewardFee> Fee() const override;
    // Opens the offer; paying Fee() is what buys it.
    void TryToClaim(Callback successCallback = {}, Callback failCallback = {}) override;

    void GrantPurchase(const std::string& payload) override;
    void SaveSubscriptionPurchaseState() const;

private:
    int _periodDays = 7;
    int _trialDays = 0;
    std::string _periodKey;
};

}  // namespace Store

using SubscriptionList = std::vector<std::shared_ptr<Store::Subscription>>;
