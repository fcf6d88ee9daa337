/*
 * Stores the VIP offer's variant and makes the store refresh after a change.
 */
#include "config/variants/VipOfferVersionSystem.h"

#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "store/StoreRefreshGameEvent.h"

DESCRIBE(VipOfferVersionSystem) { type.Base<GameSystem>(); }

VipOfferVersion VipOfferVersionSystem::CurrentVipVersion() {
    return Systems::Get<VipOfferVersionSystem>()->CurrentMode();
}

void VipOfferVersionSystem::SwitchVipVersion(VipOfferVersion version) {
    // Must come before the event, so that a store that refreshes on it reads the new variant.
    SetCurrentMode(version);
    EventsManager::SendEvent<StoreRefreshGameEvent>();
}
