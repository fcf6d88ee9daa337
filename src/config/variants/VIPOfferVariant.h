#pragma once

#include "config/variants/AVariant.h"
#include "config/variants/VipOfferVersionSystem.h"

// A piece of the VIP offer that belongs to one of its variants.
class VIPOfferVariant : public AVariant<VipOfferVersion> {
    REFLECTED(VIPOfferVariant);

    VipOfferVersion CurrentVariant() const override { return VipOfferVersionSystem::CurrentVipVersion(); }

protected:
    void AwakeVariant() override;
};
