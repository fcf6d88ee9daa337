#pragma once

#include <utility>
#include <vector>

#include "economy/managers/ManagerId.h"
#include "engine/core/rx/Event.h"
#include "engine/core/rx/ReactiveProperty.h"

enum class CollectionChangeType { Insert = 0, Remove = 1 };

struct NotificationSettings {
    bool newCard = false;
    bool toUpgrade = false;
};

// The manager cards that the player holds in one company, and the badges that point at new and upgradable ones.
class ManagersCollection : public Object {
public:
    // In the order of first appearance, each manager at most once.
    using Cards = std::vector<std::pair<ManagerId, int>>;
    using Notifications = std::vector<std::pair<ManagerId, NotificationSettings>>;

    int GetNumCards(const ManagerId& id) const;
    // The manager must be one of the current company's. First cards hire them at once.
    void AddManagerCard(const ManagerId& id, ManagerRarity rarity, int numCards);
    void RemoveCardsForManager(const ManagerId& id, int numCards);

    void AddNewCardNotification(const ManagerId& id);
    void AddUpgradeCardNotification(const ManagerId& id);
    void RemoveCardNotification(const ManagerId& id);
    void RemoveAllCardNotifications();
    bool HasAnyCardNotification(const ManagerId& id) const;
    bool HasNewCardNotification(const ManagerId& id) const;
    bool HasUpgradeCardNotification(const ManagerId& id) const;
    void UpdateNumberOfNotifications();
    // A window notes the managers the player has looked at, and clears their badges when it closes.
    void AddNotificationPendingToRemove(const ManagerId& id);
    void RemoveAllPendingNotifications();
    void DebugShowCurrentNotifications() const;

    // For the company's save document.
    const Cards& AllCards() const { return _managerCards; }
    const Notifications& AllNotifications() const { return _managerNotifications; }
    void Restore(Cards cards, Notifications notifications, int notificationCount) {
        _managerCards = std::move(cards);
        _managerNotifications = std::move(notifications);
        numberOfNotifications.SetValue(notificationCount);
    }

    ReactiveProperty<int> numberOfNotifications{0};
    Event<ManagerId, CollectionChangeType, int> CardsCollectionChanged;

private:
    Cards _managerCards;
    Notifications _managerNotifications;
    std::vector<ManagerId> _managersPendingToRemove;
};
