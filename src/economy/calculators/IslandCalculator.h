#pragma once

#include "framework/values/BigValue.h"
#include "sdk/core/formula/MathExpression.h"

// The prices of islands, as formulas of `level`, the island's index in its site.
class IslandCalculator : public Object {
    REFLECTED(IslandCalculator);

    class CostCalculator : public Helvanta::MathExpression {
        REFLECTED(CostCalculator);

        CostCalculator() : MathExpression({"level"}, "0") {}
    };

    BigValue GetUnlockCost(int index) const;
    int GetUnlockHardCost(int index) const;

    CostCalculator unlockCostCalculator;
    CostCalculator unlockHardCurrencyCostCalculator;
};
