#pragma once

#include "sdk/core/formula/MathExpression.h"

// The bonus multiplier of a rank, as a formula of `prestige`.
class PrestigeCalculator : public Object {
    REFLECTED(PrestigeCalculator);

    class BonusCalculator : public Helvanta::MathExpression {
        REFLECTED(BonusCalculator);

        BonusCalculator() : MathExpression({"prestige"}, "1") {}
    };

    // Cut to a whole number.
    float GetBonusMultiplier(int prestigeLvl) const;

    BonusCalculator BonusMultiplierCalculator;
};
