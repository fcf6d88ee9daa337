#pragma once

#include "engine/core/async/Task.h"
#include "windows/managers/slots/ManagerWindowElement.h"

// The cards of managers not yet hired differ from the slots of those names only in their templates.
using UnlockedManagerElementBase = UnlockedManagerWindowElement;
using LockedManagerElementBase = LockedManagerWindowElement;

// A hired manager's card in the list, with the badges for new cards and a possible promotion.
// They count as seen once the card has been wholly on screen.
class AvailableManagerElement : public ManagerWindowElement {
    REFLECTED(AvailableManagerElement);

    void SetManager(const ManagerViewDataPtr& manager) override;

protected:
    virtual bool IsSeen() const;

private:
    void OnDisable() override;
    void OpenDetails() override;
    void RefreshBadges();
    Task<> MarkWhenSeen(ManagerId id);

    Ref<SceneObject> _upgradeInfo;
    Ref<SceneObject> _newCardBadge;
    Ref<SceneObject> _cardToUpgradeNotificationBadge;
    Subscription _watching;
};

// Here they count as seen as soon as the card is laid out.
class LurvanAvailableManagerElement : public AvailableManagerElement {
    REFLECTED(LurvanAvailableManagerElement);

private:
    bool IsSeen() const override { return true; }
};
