#pragma once

#include "ui/hud/side/AdditionalButtonBase.h"

// Leads to the store's time warps: in events, and in the main company from a certain rank on.
class AdditionalButtonTimeWarp : public AdditionalButtonBase {
    REFLECTED(AdditionalButtonTimeWarp);

    void AddListeners() override;

private:
    int _firstRank = 4;
};
