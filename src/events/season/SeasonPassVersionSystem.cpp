/*
 * Names the purchase window after the mode in force and refreshes the store when that mode is
 * switched. SeasonPassVariant reads the same mode, so the pieces of the offer and the window
 * agree.
 */
#include "events/season/SeasonPassVersionSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "store/StoreRefreshGameEvent.h"

DESCRIBE(SeasonPassVersionSystem) { type.Base<GameSystem>(); }

DESCRIBE(SeasonPassVariant) { type.Base<Component>().Field("viewVariant", &SeasonPassVariant::viewVariant); }

std::string SeasonPassVersionSystem::CurrentSeasonPassWindowName() const {
    return CurrentMode() == SeasonPassOfferVersion::Old ? "SeasonPassPurchaseWindow_old" : "SeasonPassPurchaseWindow";
}

void SeasonPassVersionSystem::SwitchSeasonPassVersion(SeasonPassOfferVersion version) {
    // The mode is set before the event goes out, so a listener that asks for the window gets the
    // new one.
    SetCurrentMode(version);
    EventsManager::SendEvent<StoreRefreshGameEvent>();
}

SeasonPassOfferVersion SeasonPassVariant::CurrentVariant() const {
    return Systems::Get<SeasonPassVersionSystem>()->CurrentMode();
}

void SeasonPassVariant::AwakeVariant() {
    Keep(Systems::Get<SeasonPassVersionSystem>()->OnModeSwitch.Subscribe([this] { Refresh(); }));
}
