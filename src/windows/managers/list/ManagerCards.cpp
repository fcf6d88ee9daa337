/*
 * Fills a hired manager's card in the list and keeps its notification badges in step with the
 * company's collection. SetManager draws the badges and, if the manager has a notification, starts
 * a task that waits until the card is in view. That task only queues the notification for removal,
 * whereas opening the details removes it at once.
 */
#include "windows/managers/list/ManagerCards.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/RectTransform.h"
#include "framework/systems/Systems.h"

namespace {

// Looked up anew on each call, so it follows a change of the current company.
ManagersCollection& Collection() {
    return Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->PlayerCollectibles();
}

}  // namespace

DESCRIBE(AvailableManagerElement) {
    type.Base<ManagerWindowElement>()
        .Field("upgradeInfo", &AvailableManagerElement::_upgradeInfo)
        .Field("newCardBadge", &AvailableManagerElement::_newCardBadge)
        .Field("cardToUpgradeNotificationBadge", &AvailableManagerElement::_cardToUpgradeNotificationBadge);
}

DESCRIBE(LurvanAvailableManagerElement) { type.Base<AvailableManagerElement>(); }

void AvailableManagerElement::SetManager(const ManagerViewDataPtr& manager) {
    // Cards are pooled: a wait left over from the previous manager would mark that manager as seen
    // when this one scrolls into view.
    _watching.Dispose();
    ManagerWindowElement::SetManager(manager);
    if (!manager) return;
    if (_upgradeInfo) _upgradeInfo->SetActive(manager->CanBePromoted());
    RefreshBadges();
    if (Collection().HasAnyCardNotification(manager->ID)) _watching = MarkWhenSeen(manager->ID).AsSubscription();
}

// Only the vertical extent counts. On a screen 1920 high, a card from 100 to 400 is seen, one from
// -20 to 280 is not.
bool AvailableManagerElement::IsSeen() const {
    const Rect onScreen = RectTransform::Of(Node()).ScreenRect();
    return onScreen.y > 0 && onScreen.Max().y < static_cast<float>(Screen::Height());
}

void AvailableManagerElement::OnDisable() {
    _watching.Dispose();
    ManagerWindowElement::OnDisable();
}

void AvailableManagerElement::OpenDetails() {
    Collection().RemoveCardNotification(Manager()->ID);
    RefreshBadges();
    ManagerWindowElement::OpenDetails();
}

void AvailableManagerElement::RefreshBadges() {
    if (_newCardBadge) _newCardBadge->SetActive(Collection().HasNewCardNotification(Manager()->ID));
    if (_cardToUpgradeNotificationBadge)
        _cardToUpgradeNotificationBadge->SetActive(Collection().HasUpgradeCardNotification(Manager()->ID));
}

// The first check comes before any wait. The id is a copy, so it stays that of the manager the
// wait began with.
Task<> AvailableManagerElement::MarkWhenSeen(ManagerId id) {
    while (!IsSeen()) co_await NextFrame();
    Collection().AddNotificationPendingToRemove(id);
}
