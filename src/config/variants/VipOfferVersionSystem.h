#pragma once

#include "config/variants/VariantHolder.h"
#include "engine/core/reflection/Enum.h"

enum class VipOfferVersion { Old = 0, Carousel = 1, Animations = 2 };
DESCRIBE_ENUM(VipOfferVersion, Old, Carousel, Animations);

// Which variant of the VIP offer is in force.
class VipOfferVersionSystem : public VariantHolder<VipOfferVersion> {
    REFLECTED(VipOfferVersionSystem);

    // One window serves every variant.
    static constexpr const char* CurrentVipWindowName = "SupremePassWindow";
    static VipOfferVersion CurrentVipVersion();

    VipOfferVersion DefaultMode() const override { return VipOfferVersion::Animations; }
    // Refreshes the store, but does not raise OnModeSwitch.
    void SwitchVipVersion(VipOfferVersion version);

protected:
    void ApplyMode(VipOfferVersion version) override { SwitchVipVersion(version); }
};
