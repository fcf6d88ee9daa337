#pragma once

#include "framework/settings/ASetting.h"

// Whether the billboards in the club may show adverts.
class GadsmeSettings : public ASetting {
    REFLECTED(GadsmeSettings);

    bool enable = true;
    bool AllowGadsmeAdsABTest = false;
};
