#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/IEventsGroup.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "store/StoreEvents.h"

namespace Analytics {

// Real-money purchases for the vendor, with a payment record; unfinished and failed claims of bought products too.
class InAppEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "InAppEventsGroup"; }
    void Initialize() override;
};

// Gold and research points spent, as purchases of items with virtual currency.
class PurchaseItemEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "PurchaseItemEventsGroup"; }
    void Initialize() override;
};

// Each visit to the store, by the way the player came in.
class OpenStoreEventGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "OpenStoreEventGroup"; }
    void Initialize() override;
    static std::string_view EntryPointText(StoreEntryPoint entryPoint);
};

// Gold and research points gained, as the vendor's accruals.
class CurrencyAccrualEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "CurrencyAccrualEventsGroup"; }
    void Initialize() override;
};

// The subscription offers: shown, closed, bought.
class SubscriptionsEventsGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "SubscriptionsEventsGroup"; }
    void Initialize() override;
};

// A time warp bought in the store: reported once both the warp and the store's claim of it have been heard.
class TimeWarpEventGroup : public IEventsGroup {
public:
    std::string_view Name() const override { return "TimeWarpEventGroup"; }
    void Initialize() override;
    // 1.5d, 24h, 60m, 30s: the largest unit of which there is more than one.
    static std::string FormatTimeSpan(TimeSpan span);

private:
    void TryToReportEvent();

    std::optional<TimeWarpGameEvent> _timeWarpEventData;
    std::optional<StoreItemClaimedGameEvent> _storeItemClaimedEventData;
};

// Gold and research points spent, for the SDK's analytics.
class VirtualCurrencySpendEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "VirtualCurrencySpendEventsGroupV2"; }
    void Initialize() override;
};

// Completed purchases with the window the player bought from.
class PurchaseIapEventsGroupV2 : public IEventsGroup {
public:
    std::string_view Name() const override { return "PurchaseIapEventsGroupV2"; }
    void Initialize() override;

private:
    // Open windows by name, oldest first; and where each purchase under way began.
    std::vector<std::string> _windows;
    std::vector<std::pair<Ref<IInApp>, std::string>> _iaps;
};

// The store's prices are texts: a plain decimal number, or 0.
float ParseUsdPrice(std::string_view text);

}  // namespace Analytics
