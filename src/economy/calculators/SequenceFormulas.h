/*
 * Wraps expressions in typed calls: each constructor names the variables a formula may use, and
 * DoCalc supplies their values and converts the result. The values are passed in the order in
 * which the names are declared, so the two lists must change together.
 */
#pragma once

#include "engine/core/Math.h"
#include "framework/values/BigValue.h"
#include "sdk/core/formula/MathExpression.h"

// Formulas that a designer can write in place of coefficients. The shipped calculators use coefficients throughout.

struct GeometricSequenceCalculator : Helvanta::MathExpression {
    GeometricSequenceCalculator() : MathExpression({"initialValue", "geometricCoef", "numUpgrades"}) {}
    // The result is whatever the expression yields; nothing here ties it to a geometric sequence.
    double DoCalc(double initialValue, double geometricCoef, int numUpgrades) const {
        return EvaluateMathExpression(initialValue, geometricCoef, numUpgrades);
    }
};

struct LinearSequenceCalculator : Helvanta::MathExpression {
    LinearSequenceCalculator() : MathExpression({"initialValue", "linearCoef", "numUpgrades"}) {}
    double DoCalc(double initialValue, double linearCoef, int numUpgrades) const {
        return EvaluateMathExpression(initialValue, linearCoef, numUpgrades);
    }
};

namespace TransportFormulas {

struct CostCalculator : Helvanta::MathExpression {
    CostCalculator() : MathExpression({"level"}) {}
    BigValue DoCalc(int level) const { return EvaluateMathExpression(level); }
};

// The one transport formula with two variables, so capacity can depend on rank as well as on
// level.
struct CapacityCalculator : Helvanta::MathExpression {
    CapacityCalculator() : MathExpression({"level", "rank"}) {}
    BigValue DoCalc(int level, int rank) const { return EvaluateMathExpression(level, rank); }
};

// Narrowed to float, but the fraction stays, unlike in ProductionAmountCalculator.
struct ProductionSpeedCalculator : Helvanta::MathExpression {
    ProductionSpeedCalculator() : MathExpression({"level"}) {}
    float DoCalc(int level) const { return static_cast<float>(EvaluateMathExpression(level)); }
};

// A whole amount: a result of 3.9 gives 3.
struct ProductionAmountCalculator : Helvanta::MathExpression {
    ProductionAmountCalculator() : MathExpression({"level"}) {}
    int DoCalc(int level) const { return Math::TruncateToInt(EvaluateMathExpression(level)); }
};

}  // namespace TransportFormulas
