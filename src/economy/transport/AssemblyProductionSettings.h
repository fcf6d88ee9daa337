#pragma once

#include "framework/settings/ASetting.h"

// Production constants that all companies share.
class AssemblyProductionSettings : public ASetting {
    REFLECTED(AssemblyProductionSettings);

    // How far into a crane's unloading the cash arrives, 0 to 1.
    float CraneShippingProgress() const { return _craneShippingProgress; }

private:
    float _craneShippingProgress = 0.5f;
};
