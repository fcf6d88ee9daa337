#pragma once

#include "ui/hud/side/AdditionalButtonBase.h"

// Brings the running special offers back on screen, for as long as there are any.
class AdditionalButtonSpecialOffers : public AdditionalButtonBase {
    REFLECTED(AdditionalButtonSpecialOffers);

    void AddListeners() override;
};
