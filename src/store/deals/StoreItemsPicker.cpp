/*
 * Keeps one shelf of deal items in memory and mirrors it as text in the save. GetCustomItems
 * reuses the stored deals while the rank, the roll time and the company still match, and otherwise
 * resets the period and draws anew. Roll fills the shelf and saves it; a purchase later calls
 * SaveItems to store the changed deal. Regular and event companies use separate save keys, but
 * there is only one shelf, which is loaded again when the saved text differs from its own.
 */
#include "store/deals/StoreItemsPicker.h"

#include "backend/time/ClockStamps.h"
#include "backend/time/TimeSystem.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "store/deals/DailyDealsSettings.h"

namespace {

struct StoredDeals {
    REFLECTED_RECORD(StoredDeals);

    // Events share their keys.
    std::string company;
    std::vector<CustomStoreItem::Deal> deals;
};

DESCRIBE(StoredDeals) {
    type.Field("company", &StoredDeals::company).Saved().Field("deals", &StoredDeals::deals).Saved();
}

// The items that were last read or written, and their text. Whatever else changes the save outdates them.
struct Shelf {
    std::string text;
    std::string company;
    std::vector<std::shared_ptr<CustomStoreItem>> items;
};

struct Keys {
    PrefsKeysEnum deals, rank, time;
};

Keys KeysOf(const AssemblyCompany& company) {
    using enum PrefsKeysEnum;
    if (company.IsEvent()) return {StoreManagersEvent, StoreManagersRollLevelEvent, StoreManagersRollTimeEvent};
    return {StoreManagers, StoreManagersRollLevel, StoreManagersRollTime};
}

SaveSystem& Saves() { return *Systems::Get<SaveSystem>(); }
DateTime Now() { return Systems::Get<TimeSystem>()->GetCurrentTime(); }

// Whether the shelf now holds stored deals of that company.
bool LoadShelf(const AssemblyCompany& company) {
    Shelf& shelf = Engine::Get<Shelf>();
    const PrefsKeysEnum key = KeysOf(company).deals;
    // While the text is unchanged the same item objects stay on the shelf, so items handed out
    // earlier remain the ones that SaveItems writes.
    if (const std::string text = Saves().GetString(key); text != shelf.text) {
        shelf = {.text = text};
        try {
            StoredDeals stored;
            SavedJson::ReadIfAny(text, stored);
            for (auto& deal : stored.deals) shelf.items.push_back(std::make_shared<CustomStoreItem>(std::move(deal)));
            // Set last on purpose: if a deal throws before this, the company stays empty, the
            // comparison below fails, and the caller draws new deals.
            shelf.company = stored.company;
        } catch (const DataError& error) {
            Saves().SetAsideUnreadable(key, error);
        }
    }
    return shelf.company == company.Name();
}

void Roll(const AssemblyCompany& company) {
    const ADailyDealsSettings* deals = company.Settings()->DailyDealsSettings.Get();
    // The company must be on the shelf before SaveItems, which does nothing for a shelf of another
    // company. Without deal settings an empty list is stored, and it too lasts for the period.
    Engine::Get<Shelf>() = {.company = company.Name()};
    if (deals) Engine::Get<Shelf>().items = deals->DrawItems(company);
    StoreItemsPicker::SaveItems(company);
}

}  // namespace

std::vector<std::shared_ptr<CustomStoreItem>> StoreItemsPicker::GetCustomItems(const AssemblyCompany& company) {
    const bool sameRank = Saves().GetInt(KeysOf(company).rank) == company.PrestigeLevel();
    // LoadShelf comes last because it is what fills the shelf returned below; after a failed check
    // the reset fills it instead. Any change of rank counts, downwards too.
    if (!sameRank || TimeToNextRoll(company) <= TimeSpan::Zero() || !LoadShelf(company))
        ResetCurrentStoreItems(company);
    return Engine::Get<Shelf>().items;
}

TimeSpan StoreItemsPicker::TimeToNextRoll(const AssemblyCompany& company) {
    const std::optional<DateTime> rolledAt = DateTime::TryParse(Saves().GetString(KeysOf(company).time));
    // Deals rolled at 09:00 and looked at at 15:00 have 6 of their 12 hours left. A missing or
    // unreadable time gives zero, which leads to a new draw.
    return rolledAt ? std::max(TimeSpan::Zero(), *rolledAt + TimeSpan::FromHours(RollHours) - Now()) : TimeSpan::Zero();
}

void StoreItemsPicker::ResetCurrentStoreItems(const AssemblyCompany& company) {
    Saves().SaveInt(PrefsKeysEnum::DailyDealsRolls, PrefsTypeEnum::Store, 0);
    Saves().SaveInt(KeysOf(company).rank, PrefsTypeEnum::Store, company.PrestigeLevel());
    ClockStamps::SaveText(KeysOf(company).time, PrefsTypeEnum::Store, Now());
    Roll(company);
}

void StoreItemsPicker::Refresh(const AssemblyCompany& company) {
    // Stores the number of refreshes used: with 2 left it writes 1, with 1 left it writes 2. The
    // roll time is not touched, so the period runs on.
    Saves().SaveInt(PrefsKeysEnum::DailyDealsRolls, PrefsTypeEnum::Store, MaxRefreshes - RefreshesLeft() + 1);
    Roll(company);
}

int StoreItemsPicker::RefreshesLeft() {
    return std::max(0, MaxRefreshes - Saves().GetInt(PrefsKeysEnum::DailyDealsRolls));
}

void StoreItemsPicker::SaveItems(const AssemblyCompany& company) {
    Shelf& shelf = Engine::Get<Shelf>();
    // Writing another company's items under this company's keys would replace its own deals.
    if (shelf.company != company.Name()) return;
    StoredDeals stored;
    stored.company = shelf.company;
    for (const auto& item : shelf.items) stored.deals.push_back(item->GetDeal());
    // Keeping the written text lets the next LoadShelf see that the shelf is up to date.
    shelf.text = Saves().Save(KeysOf(company).deals, PrefsTypeEnum::Store, stored);
}
