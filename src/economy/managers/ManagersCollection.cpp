/*
 * Keeps the number of cards and the badge flags for each manager in lists that are searched by id.
 * A change of cards stores the new count first, then tells the listeners, and only then compares
 * the count with the price of the next level to set or clear badges. That price comes from the
 * manager's config in the current company; without a config the comparison is skipped. Each change
 * to the badges ends by publishing how many managers have one.
 */
#include "economy/managers/ManagersCollection.h"

#include <fmt/format.h>

#include <algorithm>

#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Log.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

namespace {

// A default value for a manager who is not listed.
template <class T>
T ValueOf(const std::vector<std::pair<ManagerId, T>>& list, const ManagerId& id) {
    const auto entry = std::ranges::find(list, id, &std::pair<ManagerId, T>::first);
    return entry == list.end() ? T() : entry->second;
}

// The reference points into the vector, and a later addition to the same list can invalidate it.
// Use it up before calling anything that might add an entry.
template <class T>
T& FindOrAdd(std::vector<std::pair<ManagerId, T>>& list, const ManagerId& id) {
    const auto entry = std::ranges::find(list, id, &std::pair<ManagerId, T>::first);
    return entry == list.end() ? list.emplace_back(id, T()).second : entry->second;
}

// Null also when no company is current, so callers must test the result.
const ManagerConfig* CurrentConfigOf(const ManagerId& id) {
    const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    return company ? company->GetConfigById(id) : nullptr;
}

// The price depends on the level the config has at the time of the call, so the same cards may be
// enough before a raise and too few after it.
int CardsToNextLevel(const ManagerConfig& config, ManagerRarity rarity) {
    return AssemblyCompanySettings::Of(config.Company())
        .GetManagerCalculator()
        .GetCardsToNextLevel(config.ID(), config.Level, rarity);
}

// Each card goes into the overall count. Common to Legendary are also counted by rarity, while
// Event and None appear in the overall count alone.
void CountCards(ManagerRarity rarity, int numCards) {
    using enum CollectedValueType;
    const Ref<PlayerStats> stats = GameSettings::GetSetting<PlayerStats>();
    stats->UpdateValue(GetManagerCards, numCards);
    switch (rarity) {
        case ManagerRarity::Common: return stats->UpdateValue(CollectCommonCards, numCards);
        case ManagerRarity::Rare: return stats->UpdateValue(CollectRareCards, numCards);
        case ManagerRarity::Epic: return stats->UpdateValue(CollectEpicCards, numCards);
        case ManagerRarity::Legendary: return stats->UpdateValue(CollectLegendaryCards, numCards);
        default: return;
    }
}

}  // namespace

int ManagersCollection::GetNumCards(const ManagerId& id) const { return ValueOf(_managerCards, id); }

void ManagersCollection::AddManagerCard(const ManagerId& id, ManagerRarity rarity, int numCards) {
    const int before = GetNumCards(id);
    FindOrAdd(_managerCards, id) = before + numCards;
    CountCards(rarity, numCards);
    // Listeners may spend some of the cards during this call, which is why the count is read again
    // below. If 5 cards are added to none and hiring takes 1, then 4 are held, fewer than were
    // added, and the manager is marked as new.
    CardsCollectionChanged(id, CollectionChangeType::Insert, numCards);

    // Cards that are gone already were spent on hiring the manager.
    const int held = GetNumCards(id);
    if (held < numCards) AddNewCardNotification(id);
    if (const ManagerConfig* config = CurrentConfigOf(id)) {
        const int needed = CardsToNextLevel(*config, rarity);
        // Only crossing the price sets the badge. With a price of 5, going from 3 to 7 sets it,
        // but going from 6 to 8 does not, so a badge the player has cleared does not return with
        // every further card.
        if (before < needed && held >= needed) AddUpgradeCardNotification(id);
    }
}

void ManagersCollection::RemoveCardsForManager(const ManagerId& id, int numCards) {
    int& held = FindOrAdd(_managerCards, id);
    // The count stops at zero, while the event passes on the number asked for: taking 5 from 2
    // leaves 0 and reports 5.
    held = std::max(held - numCards, 0);
    CardsCollectionChanged(id, CollectionChangeType::Remove, numCards);

    const ManagerConfig* config = CurrentConfigOf(id);
    // Once the rest no longer pays for the next level the whole entry goes, including the mark for
    // a new card.
    if (config && GetNumCards(id) < CardsToNextLevel(*config, config->Rarity)) RemoveCardNotification(id);
}

void ManagersCollection::AddNewCardNotification(const ManagerId& id) {
    // Both flags share one entry, so a manager who is new and can also be upgraded counts once in
    // the total.
    FindOrAdd(_managerNotifications, id).newCard = true;
    UpdateNumberOfNotifications();
}

void ManagersCollection::AddUpgradeCardNotification(const ManagerId& id) {
    FindOrAdd(_managerNotifications, id).toUpgrade = true;
    UpdateNumberOfNotifications();
}

void ManagersCollection::RemoveCardNotification(const ManagerId& id) {
    std::erase_if(_managerNotifications, [&](const auto& entry) { return entry.first == id; });
    UpdateNumberOfNotifications();
}

void ManagersCollection::RemoveAllCardNotifications() {
    _managerNotifications.clear();
    UpdateNumberOfNotifications();
}

bool ManagersCollection::HasAnyCardNotification(const ManagerId& id) const {
    return std::ranges::any_of(_managerNotifications, [&](const auto& entry) { return entry.first == id; });
}

bool ManagersCollection::HasNewCardNotification(const ManagerId& id) const {
    return ValueOf(_managerNotifications, id).newCard;
}

bool ManagersCollection::HasUpgradeCardNotification(const ManagerId& id) const {
    return ValueOf(_managerNotifications, id).toUpgrade;
}

void ManagersCollection::UpdateNumberOfNotifications() {
    numberOfNotifications.SetValue(static_cast<int>(_managerNotifications.size()));
}

void ManagersCollection::AddNotificationPendingToRemove(const ManagerId& id) {
    if (std::ranges::count(_managersPendingToRemove, id) == 0) _managersPendingToRemove.push_back(id);
}

void ManagersCollection::RemoveAllPendingNotifications() {
    // The exchange empties the member before the first removal. Each removal publishes a new
    // total, and an observer that notes another manager then adds to the fresh list, not to the
    // one being walked.
    for (const ManagerId& id : std::exchange(_managersPendingToRemove, {})) RemoveCardNotification(id);
}

void ManagersCollection::DebugShowCurrentNotifications() const {
    EngineLog::Info("[Current notifications]");
    for (const auto& [id, flags] : _managerNotifications) {
        const ManagerConfig* config = CurrentConfigOf(id);
        // A manager without a config in the current company is logged by id.
        EngineLog::Info(
            fmt::format("{}: {}, {}", config ? config->Name : id.ToString(), flags.newCard, flags.toUpgrade));
    }
}
