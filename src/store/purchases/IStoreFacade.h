#pragma once

#include <vector>

#include "engine/core/async/Task.h"
#include "store/purchases/IInApp.h"

// The platform's shop, as the game sees it.
class IStoreFacade {
public:
    // For a success it must grant the reward before it returns.
    using PurchaseCallback = std::function<void(bool success)>;

    virtual ~IStoreFacade() = default;

    // The plug-ins' store; null until they are ready.
    static IStoreFacade* Current();

    virtual Task<> InitializeInApps(std::vector<Ref<IInApp>> inApps, std::vector<Ref<ISubscription>> subscriptions) = 0;

    virtual bool PurchaseAvailable(const IInApp& inApp) const = 0;
    virtual bool IsPriceAvailable(const IInApp& inApp) const = 0;
    virtual std::string GetFormattedPrice(const IInApp& inApp) = 0;
    virtual void ClearPriceCache() = 0;

    // Answers once. After a success it saves the game, and only then finishes the purchase.
    virtual void Purchase(Ref<IInApp> inApp, PurchaseCallback callback) = 0;
    // The identifiers of the products that are paid for and not finished.
    virtual std::vector<std::string> UnfinishedPurchases() const = 0;
    // Grants those, each once, and the purchases that the save owes from a save let go of. For when the game is
    // running.
    virtual void GrantUnfinishedPurchases() = 0;
    virtual void RestorePurchases() = 0;

    virtual SubscriptionState GetSubscriptionState(const ISubscription& subscription) const = 0;
    virtual std::optional<TimeSpan> GetSubscriptionTimeLeft(const ISubscription& subscription) const = 0;
    virtual bool IsFreeTrialAvailable(const ISubscription& subscription) const = 0;
    virtual std::string GetSubscriptionTerms() const = 0;
};
