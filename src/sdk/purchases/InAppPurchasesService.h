#pragma once

#include <optional>
#include <string>

#include "engine/core/rx/Event.h"
#include "sdk/core/services/CoreService.h"

class TypeRegistry;

namespace Helvanta::Purchases {

enum class PurchaseState { Unspecified, Succeeded, Failed, Pending };

enum class ProductType { None, Consumable, NonConsumable, Subscription };

// One purchase as the shop reports it.
struct Purchase {
    std::string productId;
    ProductType productType = ProductType::None;
    PurchaseState state = PurchaseState::Unspecified;
    // It came back from restoring earlier purchases.
    bool restored = false;
    // In dollars, as invariant decimal text; none where the shop has not set it.
    std::optional<std::string> baseCost;
};

// What the shop tells the SDK of the player's purchases: every change of a purchase's state, and every renewal of a
// subscription. The game's store raises both as its shop answers.
class IInAppPurchasesService : public virtual ICoreService {
public:
    Event<Purchase> PurchaseUpdated;
    Event<Purchase> SubscriptionRenewed;
};

class InAppPurchasesService final : public CoreService, public IInAppPurchasesService {
    REFLECTED(InAppPurchasesService);

private:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

}  // namespace Helvanta::Purchases

void RegisterPurchasesTypes(TypeRegistry& types);
