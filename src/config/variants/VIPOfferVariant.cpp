/*
 * Refreshes a piece of the VIP offer whenever the system announces another variant.
 */
#include "config/variants/VIPOfferVariant.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"

// Names Component as the base and lists viewVariant here, because the AVariant template between
// them has no description of its own.
DESCRIBE(VIPOfferVariant) { type.Base<Component>().Field("viewVariant", &VIPOfferVariant::viewVariant); }

void VIPOfferVariant::AwakeVariant() {
    Keep(Systems::Get<VipOfferVersionSystem>()->OnModeSwitch.Subscribe([this] { Refresh(); }));
}
