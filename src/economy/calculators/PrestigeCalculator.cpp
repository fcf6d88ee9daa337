/*
 * Evaluates the multiplier formula at the given rank and drops the fraction before returning a
 * float, so a result of 2.9 gives 2.
 */
#include "economy/calculators/PrestigeCalculator.h"

#include "engine/core/Math.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(PrestigeCalculator::BonusCalculator) { type.Base<Helvanta::MathExpression>(); }

DESCRIBE(PrestigeCalculator) {
    type.Field("BonusMultiplierCalculator", &PrestigeCalculator::BonusMultiplierCalculator);
}

float PrestigeCalculator::GetBonusMultiplier(int prestigeLvl) const {
    return static_cast<float>(Math::TruncateToInt(BonusMultiplierCalculator.EvaluateMathExpression(prestigeLvl)));
}
