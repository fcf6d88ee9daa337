#pragma once

#include <string>

#include "engine/core/Object.h"

// The bonus multiplier of a rank, as a formula of `prestige`.
class PrestigeCalculator : public Object {
    REFLECTED(PrestigeCalculator);

    // Cut to a whole number.
    float GetBonusMultiplier(int prestigeLvl) const;

    std::string BonusMultiplierCalculator = "1";
};
