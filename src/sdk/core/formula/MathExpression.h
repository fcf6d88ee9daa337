#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Helvanta {

// A designer's formula with named parameters: parsed once, evaluated without allocation. Its text is the field
// "expression". A calculator derives from it, lists its parameters, and passes their values in that order:
//
//     CostFormula() : MathExpression({"level", "prestige"}) {}
//     double DoCalc(int level, int prestige) const { return EvaluateMathExpression(level, prestige); }
class MathExpression : public Object {
    REFLECTED(MathExpression);

    const std::vector<std::string>& ParameterNames() const { return _parameterNames; }
    const std::string& GetExpression() const { return _expression; }
    // Parses the text at once and logs what is wrong with it.
    void SetExpression(std::string text);

    // Both parse the text afresh. The first gives the error, empty if there is none; the second logs it.
    std::string TryParseExpression() const;
    void Validate() const;

    // Throws std::runtime_error if the text does not parse or the number of values is wrong.
    double EvaluateMathExpression(std::span<const double> arguments) const;
    template <class... Numbers>
        requires(std::is_arithmetic_v<Numbers> && ...)
    double EvaluateMathExpression(Numbers... arguments) const {
        return EvaluateMathExpression(std::initializer_list<double>{static_cast<double>(arguments)...});
    }

protected:
    explicit MathExpression(std::vector<std::string> parameterNames, std::string text = {});

private:
    void StoreExpression(std::string text);

    std::vector<std::string> _parameterNames;
    std::string _expression;
    // Empty until parsed. Copies share the tree: every evaluation sets all parameters first.
    mutable std::function<double(std::span<const double>)> _evaluate;
};

// Formulas kept in content and those made in code need no different treatment.
using MathExpressionSerialized = MathExpression;

}  // namespace Helvanta
