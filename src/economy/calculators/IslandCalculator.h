#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/values/BigValue.h"

// The prices of islands, as formulas of `level`, the island's index in its site.
class IslandCalculator : public Object {
    REFLECTED(IslandCalculator);

    BigValue GetUnlockCost(int index) const;
    int GetUnlockHardCost(int index) const;

    std::string unlockCostCalculator = "0";
    std::string unlockHardCurrencyCostCalculator = "0";
};
