/*
 * Evaluates operands afresh on each call, so a changed parameter counts at once and dice are
 * rolled anew.
 */
#include "sdk/core/formula/ExpressionNodes.h"

#include <climits>
#include <cmath>

#include "engine/core/Random.h"

namespace Helvanta::Formula {
namespace {

double Roll(double count, double sides, int lowestFace) {
    if (!(count > 0)) return 0;
    // The casts to int below need values in range; the negated test also catches NaN.
    if (count > INT_MAX || !(std::abs(sides) <= INT_MAX)) return NAN;

    double sum = 0;
    for (int rolls = static_cast<int>(std::ceil(count)); rolls > 0; --rolls)
        sum += lowestFace + Random::Range(0, static_cast<int>(sides));
    return sum;
}

}  // namespace

double OperationSum::Value() const {
    double sum = 0;
    for (const Node& operand : _operands) sum += operand->Value();
    return sum;
}

double OperationProduct::Value() const {
    double product = 1;
    for (const Node& operand : _operands) product *= operand->Value();
    return product;
}

double OperationPower::Value() const { return std::pow(Operand(0), Operand(1)); }

double OperationDiceRoll::Value() const { return Roll(Operand(0), Operand(1), 1); }

double OperationZeroBiasRoll::Value() const { return Roll(Operand(0), Operand(1), 0); }

double CustomFunction::Value() const {
    for (std::size_t i = 0; i < _operands.size(); ++i) _arguments[i] = Operand(i);
    return _function(_arguments);
}

}  // namespace Helvanta::Formula
