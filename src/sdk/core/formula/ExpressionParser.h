#pragma once

#include <stdexcept>
#include <string_view>

#include "sdk/core/formula/Expression.h"

namespace Helvanta {

class ParseException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads designers' formulas: numbers, parameters, brackets, functions (f_sqrt, f_min, ...), constants (k_pi, k_e) and,
// from the loosest to the tightest, the operators , + - * / ^ @ #. A minus after another operator needs brackets.
class ExpressionParser {
public:
    // Starts with the standard constants and functions.
    ExpressionParser();

    void AddConst(std::string name, std::function<double()> value);
    void AddFunc(std::string name, Formula::Function function);
    void RemoveConst(std::string_view name);
    void RemoveFunc(std::string_view name);

    // All throw ParseException.
    Expression EvaluateExpression(std::string_view text) const;
    double Evaluate(std::string_view text) const { return EvaluateExpression(text).Value(); }
    static double Eval(std::string_view text) { return ExpressionParser().Evaluate(text); }

private:
    struct Entry {
        std::string name;
        Formula::Function function;
    };
    class Pass;

    std::vector<Entry> _constants;
    std::vector<Entry> _functions;
};

}  // namespace Helvanta
