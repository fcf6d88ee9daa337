#pragma once

#include "ui/hud/side/AdditionalButtonBase.h"

// Leads to the wheel of fortune once the player has reached the wheel's rank, while the wheel is on. Its badge counts
// the free spins waiting, with or without a video.
class AdditionalButtonWheelOfFortune : public AdditionalButtonBase {
    REFLECTED(AdditionalButtonWheelOfFortune);

    void AddListeners() override;

private:
    bool IsOpen() const;
    void RefreshBadge();

    int _prestigeLevel = 0;
};
