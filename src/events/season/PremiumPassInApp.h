#pragma once

#include "store/purchases/InApp.h"

// The premium pass as the store lists it. A tap opens its purchase window, which does the selling.
class PremiumPassInApp : public InApp {
    REFLECTED(PremiumPassInApp);

    bool AvailableInStore() const override;
    void TryToClaim(Callback successCallback = {}, Callback failCallback = {}) override;
    // What the purchase window's button does: pays, grants and saves.
    void Purchase(Callback successCallback = {}, Callback failCallback = {});
};
