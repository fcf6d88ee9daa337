/*
 * Prices an island by evaluating one of two formulas at its index, and describes both formulas to
 * the reflection system.
 */
#include "economy/calculators/IslandCalculator.h"

#include "engine/core/Math.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(IslandCalculator::CostCalculator) { type.Base<Helvanta::MathExpression>(); }

DESCRIBE(IslandCalculator) {
    type.Field("unlockCostCalculator", &IslandCalculator::unlockCostCalculator)
        .Field("unlockHardCurrencyCostCalculator", &IslandCalculator::unlockHardCurrencyCostCalculator);
}

BigValue IslandCalculator::GetUnlockCost(int index) const { return unlockCostCalculator.EvaluateMathExpression(index); }

// The fraction is dropped, not rounded: a formula result of 12.9 costs 12.
int IslandCalculator::GetUnlockHardCost(int index) const {
    return Math::TruncateToInt(unlockHardCurrencyCostCalculator.EvaluateMathExpression(index));
}
