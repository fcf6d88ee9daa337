#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/reflection/Enum.h"
#include "store/items/IStoreItem.h"

// A product that is bought with money.
class IInApp : public virtual IStoreItem {
public:
    virtual std::string Identifier() const = 0;
    // Chooses among the alternative identifiers; any index without one stands for the base identifier.
    virtual void SetAbTestGroup(int group) = 0;
    // -1 while the base identifier is offered.
    virtual int AbTestGroup() const = 0;
    virtual double UsdPrice() const = 0;
    // Whether it can be bought again and again. Only the others are ever restored.
    virtual bool IsConsumable() const = 0;

    // What GrantPurchase must know besides the product. It is stored with the purchase.
    virtual std::string PurchasePayload() const { return {}; }
    // Grants a purchase that its buyer no longer waits for: one from an earlier run, or one that came too late.
    virtual void GrantPurchase(const std::string& payload) = 0;
    // Gives back what lasts of an old purchase, and nothing that can be used up.
    virtual void RestorePurchase(const std::string& payload) = 0;
};

enum class SubscriptionState { Inactive = 0, Active = 1, FreeTrial = 2, OnHold = 3, GracePeriod = 4 };
DESCRIBE_ENUM(SubscriptionState, Inactive, Active, FreeTrial, OnHold, GracePeriod);

class ISubscription : public virtual IInApp {
public:
    virtual SubscriptionState State() const = 0;
    virtual TimeSpan Period() const = 0;
    // Zero without a trial.
    virtual TimeSpan TrialPeriod() const = 0;
};

namespace SubscriptionExtensions {

// Whether it gives its benefits.
inline bool GetIsActive(SubscriptionState state) {
    return state != SubscriptionState::Inactive && state != SubscriptionState::OnHold;
}
inline bool GetIsActive(const ISubscription& subscription) { return GetIsActive(subscription.State()); }

}  // namespace SubscriptionExtensions
