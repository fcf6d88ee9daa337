#pragma once

#include "config/variants/VariantHolder.h"
#include "economy/boosters/BoosterSettings.h"

// Which variant of the line's panel, and with it of the line boosters, is in force.
class AssemblyPanelVersionSystem : public VariantHolder<AssemblyPanelType> {
    REFLECTED(AssemblyPanelVersionSystem);

    AssemblyPanelType DefaultMode() const override;
    void SwitchAssemblyPanelVersion(AssemblyPanelType version) { SetCurrentMode(version); }
};
