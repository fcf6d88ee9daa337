#pragma once

#include "config/variants/VariantHolder.h"
#include "economy/boosters/BoosterSettings.h"

// Which variant of the production booster's offer is in force.
class BoosterVersionSystem : public VariantHolder<BoosterVersion> {
    REFLECTED(BoosterVersionSystem);

    BoosterVersion DefaultMode() const override;
    void SwitchBoosterVersion(BoosterVersion version) { SetCurrentMode(version); }

    const std::string& CurrentAdBoostWindowName() const;
    // True for the new variant.
    static bool GetCurrentBottomHudBoosterVersion();
};
