#pragma once

#include "store/IExchangeCurrency.h"
#include "store/purchases/Subscription.h"

class SpecialOfferInAppBase;
struct RemoteConfigDto;

// A company's store: its items are content, and the balance sets their amounts and gold prices.
class StoreItemSettings : public Object, public IExchangeCurrency {
    REFLECTED(StoreItemSettings);

    // The current company's; the main company's while none is loaded, or where it has no store.
    static StoreItemSettings& Current();
    static StoreItemSettings& Main();

    // Above 0, three subscriptions are offered side by side in place of one. -1 at the start.
    static int SubscriptionsWindowTestVersion();
    static void SetSubscriptionsWindowTestVersion(int version);

    // The tutorial swaps an entry of this list for a while.
    StoreItemList& GetStoreItems() { return _items; }
    const StoreItemList& GetStoreItems() const { return _items; }
    template <class T>
    std::vector<std::shared_ptr<T>> ItemsOf() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : _items) {
            if (auto typed = std::dynamic_pointer_cast<T>(item)) found.push_back(std::move(typed));
        }
        return found;
    }
    // By object name; null when there is none.
    std::shared_ptr<AStoreItem> FindItem(std::string_view objectName) const;
    std::shared_ptr<InApp> FindInApp(std::string_view identifier) const;

    // Without the subscriptions.
    std::vector<std::shared_ptr<InApp>> InApps() const;
    std::vector<std::shared_ptr<SpecialOfferInAppBase>> GetSpecialOffers() const;
    // The item that `premiumSeasonPass` names; null when there is none.
    std::shared_ptr<InApp> PremiumSeasonPass() const;

    // All of them, and those on offer. They belong to the player, so a store without any has the main company's.
    SubscriptionList Subscriptions() const;
    SubscriptionList GetSubscriptions() const;
    bool IsAnySubscriptionActive() const;

    int GetGoldForResearch(int research) const override;

    void LoadRemoteConfig(const RemoteConfigDto& remoteConfig);

    bool AllowExchangeGoldForResearch = true;
    // How many free chests, and chests for a video, can wait; and the hours between two.
    int FreeChestBox = 1;
    int FreeChestAdBox = 1;
    int FreeChestHours = 4;

private:
    StoreItemList _items;
    std::string _premiumSeasonPass;
};
