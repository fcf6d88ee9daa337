#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/reflection/Enum.h"
#include "framework/events/GameEvent.h"
#include "store/StoreRefreshGameEvent.h"

class CustomStoreItem;
class IInApp;
class IRewardFee;
class ISubscription;
class Reward;

enum class StoreSectionType {
    TimeWarps = 0,
    CustomOffer = 1,
    Boxes = 2,
    SoftCurrency = 3,
    ResearchCurrency = 4,
    HardCurrency = 5,
    First = 6,
    // Wherever the store was left.
    Current = 7,
    Subscriptions = 8,
    SpecialOffers = 9,
    Tokens = 10,
};
DESCRIBE_ENUM(StoreSectionType, TimeWarps, CustomOffer, Boxes, SoftCurrency, ResearchCurrency, HardCurrency, First,
              Current, Subscriptions, SpecialOffers, Tokens);

// What brought the player to the store.
enum class StoreEntryPoint {
    Hud = 0,
    AddCurrencySoft = 1,
    AddCurrencyResearch = 2,
    AddCurrencyHard = 3,
    ResearchToGoldExchange = 4,
    NotEnoughGold = 5,
    TimeWarps = 6,
    MissionsGoTo = 7,
};
DESCRIBE_ENUM(StoreEntryPoint, Hud, AddCurrencySoft, AddCurrencyResearch, AddCurrencyHard, ResearchToGoldExchange,
              NotEnoughGold, TimeWarps, MissionsGoTo);

// The section that the HUD's store button opens next.
struct SchedulePreferredStoreSectionGameEvent : GameEvent {
    StoreSectionType SectionType = StoreSectionType::First;
};

struct StoreOpenedGameEvent : GameEvent {
    StoreEntryPoint EntryPoint = StoreEntryPoint::Hud;
};

struct StoreScrolledGameEvent : GameEvent {};

// After the reward was granted.
struct StoreItemClaimedGameEvent : GameEvent {
    // The item's object name.
    std::string Name;
    std::shared_ptr<::Reward> Reward;
    std::shared_ptr<IRewardFee> Fee;
};

struct CustomItemObtainedGameEvent : GameEvent {
    std::shared_ptr<CustomStoreItem> Item;
};

struct TryPurchaseInAppGameEvent : GameEvent {
    Ref<IInApp> Item;
};

// Subscriptions and restored purchases too.
struct InAppPurchaseSuccessGameEvent : GameEvent {
    Ref<IInApp> InApp;
    std::string UsdPrice;
    std::string PurchaseToken;
};

// At start-up: the game last stopped while it granted this product.
struct InAppFailEvent : GameEvent {
    std::string storeId;
};

// At start-up: this product is paid for, and the purchase is not finished.
struct InAppNotFinalizedEvent : GameEvent {
    std::string storeId;
};

struct SubscriptionBoughtOrRenewedGameEvent : GameEvent {
    Ref<ISubscription> Subscription;
};

// Also when a subscription ends. Another may still be active: ask the store's settings.
struct SubscriptionPurchaseFailedGameEvent : GameEvent {
    Ref<ISubscription> Subscription;
};

struct SubscriptionWindowEvent : GameEvent {
    enum class State { Appeared = 0, Canceled = 1 };
    enum class Type { Single = 0, Triple = 1 };

    State WindowState = State::Appeared;
    Type WindowType = Type::Single;
};
