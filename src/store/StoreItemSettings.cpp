/*
 * Looks up the items of a company's store, prices missing research points in gold and puts the
 * remote balance into the items. The typed lookups pick from _items by dynamic cast, so an item of
 * another type counts as missing. LoadRemoteConfig changes the items in place, and
 * GetGoldForResearch reads its prices from them on each call, so a new balance changes the
 * exchange at once. Current and Subscriptions fall back to the main company's store.
 */
#include "store/StoreItemSettings.h"

#include "config/RemoteConfigDto.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanyConfigs.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "rewards/kinds/CurrencyRewards.h"
#include "rewards/kinds/TimeWarpReward.h"
#include "store/items/HardCurrencyStoreItem.h"
#include "store/offers/SpecialOfferInApp.h"

namespace {

// Reached through Engine::Get by static methods, so the version belongs to no single store. The
// initial -1 counts as off, since GetSubscriptions asks for a version above 0.
struct SubscriptionsWindowTest {
    int version = -1;
};

template <class T>
std::shared_ptr<T> Find(const StoreItemSettings& store, std::string_view objectName) {
    return std::dynamic_pointer_cast<T>(store.FindItem(objectName));
}

}  // namespace

DESCRIBE(StoreItemSettings) {
    type.Base<Object>()
        .Field("items", &StoreItemSettings::_items)
        .Field("premiumSeasonPass", &StoreItemSettings::_premiumSeasonPass);
}

StoreItemSettings& StoreItemSettings::Main() {
    return *AssemblyCompanySettings::Of(AssemblyCompanyConfigs::MainCompanyName).StoreItemsSettings;
}

StoreItemSettings& StoreItemSettings::Current() {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    const AssemblyCompanySettings* settings = company ? company->Settings() : nullptr;
    return settings && settings->StoreItemsSettings ? *settings->StoreItemsSettings : Main();
}

int StoreItemSettings::SubscriptionsWindowTestVersion() { return Engine::Get<SubscriptionsWindowTest>().version; }

void StoreItemSettings::SetSubscriptionsWindowTestVersion(int version) {
    Engine::Get<SubscriptionsWindowTest>().version = version;
}

std::shared_ptr<AStoreItem> StoreItemSettings::FindItem(std::string_view objectName) const {
    // The first item wins where two share a name.
    const auto item = std::ranges::find(_items, objectName, &AStoreItem::ObjectName);
    return item == _items.end() ? nullptr : *item;
}

std::shared_ptr<InApp> StoreItemSettings::FindInApp(std::string_view identifier) const {
    const auto inApps = ItemsOf<InApp>();
    const auto inApp = std::ranges::find(inApps, identifier, &InApp::Identifier);
    return inApp == inApps.end() ? nullptr : *inApp;
}

std::vector<std::shared_ptr<InApp>> StoreItemSettings::InApps() const {
    auto inApps = ItemsOf<InApp>();
    // ItemsOf returned a new vector, so erasing from it leaves _items whole.
    std::erase_if(inApps, [](const auto& inApp) { return dynamic_cast<ISubscription*>(inApp.get()) != nullptr; });
    return inApps;
}

std::vector<std::shared_ptr<SpecialOfferInAppBase>> StoreItemSettings::GetSpecialOffers() const {
    return ItemsOf<SpecialOfferInAppBase>();
}

std::shared_ptr<InApp> StoreItemSettings::PremiumSeasonPass() const { return Find<InApp>(*this, _premiumSeasonPass); }

SubscriptionList StoreItemSettings::Subscriptions() const {
    SubscriptionList own = ItemsOf<Store::Subscription>();
    // Takes the main store's items directly: calling Subscriptions on it would recurse without end
    // if it had none either.
    return own.empty() ? Main().ItemsOf<Store::Subscription>() : own;
}

SubscriptionList StoreItemSettings::GetSubscriptions() const {
    SubscriptionList offered = Subscriptions();
    // With the version at 1, four subscriptions give the first three, but two give only the first.
    // The min below keeps resize from adding a null entry to an empty list.
    const std::size_t count = SubscriptionsWindowTestVersion() > 0 && offered.size() >= 3 ? 3 : 1;
    offered.resize(std::min(count, offered.size()));
    return offered;
}

bool StoreItemSettings::IsAnySubscriptionActive() const {
    return std::ranges::any_of(Subscriptions(),
                               [](const auto& one) { return SubscriptionExtensions::GetIsActive(*one); });
}

// Along straight lines through the packs, so that no amount costs more than a larger one or than its pack.
int StoreItemSettings::GetGoldForResearch(int research) const {
    std::map<int, int> goldByPoints;
    for (const auto& item : ItemsOf<HardCurrencyStoreItem>()) {
        const auto pack = std::dynamic_pointer_cast<ResearchReward>(item->GetReward());
        // Leaving out packs without points keeps the divisor of the slope above 0. Of two packs
        // with equal points, the later in the list sets the price.
        if (pack && pack->Value() > 0) goldByPoints[pack->Value()] = item->Price();
    }
    if (goldByPoints.empty()) return std::max(1, research);

    // Finds the two packs around the amount, with 0 points for 0 gold as the lowest mark. With
    // packs of 100 points for 50 gold and 500 for 200, 300 points cost 50 + 200 * 150 / 400 = 125,
    // and 50 points cost 25.
    auto above = goldByPoints.lower_bound(research);
    std::pair<int, int> below{0, 0};
    if (above == goldByPoints.end()) {
        // Past the largest pack its own rate goes on from zero: in the same example 1000 points
        // cost 400.
        --above;
    } else if (above != goldByPoints.begin()) {
        below = *std::prev(above);
    }
    // The double comes first so that neither the product nor the division is done in int.
    const double extra = double(research - below.first) * (above->second - below.second) / (above->first - below.first);
    return static_cast<int>(std::clamp(std::ceil(below.second + extra), 1.0, double(std::numeric_limits<int>::max())));
}

void StoreItemSettings::LoadRemoteConfig(const RemoteConfigDto& remoteConfig) {
    if (!remoteConfig.Shop && !remoteConfig.EventStore)
        return BridgeLog::LogError("Missing StoreItems or EventStore in remote config dto",
                                   LogMessageType::FILELOADING);
    // Shop wins when both are present; the cast gives both branches one type, so that the
    // reference binds without a copy.
    const StoreItemsDto& store =
        remoteConfig.Shop ? static_cast<const StoreItemsDto&>(*remoteConfig.Shop) : *remoteConfig.EventStore;

    FreeChestBox = store.FreeChestBox;
    FreeChestAdBox = store.FreeChestAdBox;
    FreeChestHours = store.FreeChestHours;
    for (const GoldPackDto& pack : store.GoldPacks) {
        // The identifier is compared with the item's object name, not with InApp::Identifier as in
        // FindInApp. A pack without a matching item is skipped, here and in the loops below.
        if (const auto item = Find<InApp>(*this, pack.Identifier))
            item->SetReward(HardCurrencyReward::CreateReward(pack.Gold));
    }
    for (const ResearchPackDto& pack : store.ResearchPacks) {
        if (const auto item = Find<HardCurrencyStoreItem>(*this, pack.Identifier)) {
            item->SetReward(ResearchReward::CreateReward(pack.ResearchPoints));
            item->SetPrice(pack.Gold);
            item->SetLabel(fmt::format("{} Research Points", pack.ResearchPoints));
        }
    }
    for (const TimeWarpDto& warp : store.TimeWarps) {
        if (const auto item = Find<HardCurrencyStoreItem>(*this, warp.Identifier)) {
            // Hours become seconds: 4 gives 14400.
            item->SetReward(TimeWarpReward::CreateReward(warp.Hours * 3600, false));
            item->SetPrice(warp.Gold);
        }
    }
}
