#pragma once

#include "platform/billing/Billing.h"
#include "store/purchases/ActivityHold.h"
#include "store/purchases/IStoreFacade.h"

// The store for builds without a platform's shop, over the billing stand-in.
//
// A purchase is granted once, whenever the game may stop: its token is saved together with its reward, and the
// purchase is finished only after that. An unfinished one whose token is in the save is merely finished. From the
// player's yes until the reward is granted, and while purchases are restored, the SDK's activity window keeps every
// other input away; it never waits for the disk, since saving may be off until the player has answered another window.
// Every purchase granted stays listed in the save, so that one paid for on a save that the player let go of in a
// conflict with another device's is granted once on the save kept.
class EditorStoreFacade : public Object, public IStoreFacade {
public:
    EditorStoreFacade();
    ~EditorStoreFacade() override { EndLife(); }

    Task<> InitializeInApps(std::vector<Ref<IInApp>> inApps, std::vector<Ref<ISubscription>> subscriptions) override;

    bool PurchaseAvailable(const IInApp& inApp) const override;
    bool IsPriceAvailable(const IInApp& inApp) const override { return inApp.UsdPrice() > 0; }
    std::string GetFormattedPrice(const IInApp& inApp) override;
    // Its prices are content, so it caches none.
    void ClearPriceCache() override {}

    void Purchase(Ref<IInApp> inApp, PurchaseCallback callback) override;
    std::vector<std::string> UnfinishedPurchases() const override;
    void GrantUnfinishedPurchases() override;
    void RestorePurchases() override;

    SubscriptionState GetSubscriptionState(const ISubscription& subscription) const override;
    std::optional<TimeSpan> GetSubscriptionTimeLeft(const ISubscription& subscription) const override;
    bool IsFreeTrialAvailable(const ISubscription& subscription) const override;
    std::string GetSubscriptionTerms() const override;

private:
    struct WatchedSubscription {
        Ref<ISubscription> subscription;
        bool active;
    };

    Ref<IInApp> FindProduct(std::string_view identifier) const;
    Task<> Buy(Ref<IInApp> inApp, PurchaseCallback callback);
    Task<> Restore();
    // Grants what a save that this one took the place of, or was kept over, was paid for and this one lacks.
    Task<> GrantOwedPurchases();
    // Lets the hold go once the reward is granted, before the wait for the disk.
    Task<> Deliver(Billing::Purchase purchase, Ref<IInApp> inApp, std::function<void()> grant,
                   std::shared_ptr<ActivityHold> hold = nullptr);
    void RenewSubscriptions();
    void AnnounceSubscriptionChanges();

    std::vector<Ref<IInApp>> _products;
    std::vector<WatchedSubscription> _subscriptions;
    // The tokens that are being delivered.
    std::vector<std::string> _underWay;
    Subscription _watch;
};
