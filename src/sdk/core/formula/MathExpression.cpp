#include "sdk/core/formula/MathExpression.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/formula/ExpressionParser.h"

namespace Helvanta {

DESCRIBE(MathExpression) {
    type.Property("expression", &MathExpression::GetExpression, &MathExpression::StoreExpression);
}

MathExpression::MathExpression(std::vector<std::string> parameterNames, std::string text)
    : _parameterNames(std::move(parameterNames)), _expression(std::move(text)) {}

void MathExpression::StoreExpression(std::string text) {
    _expression = std::move(text);
    _evaluate = nullptr;
}

void MathExpression::SetExpression(std::string text) {
    StoreExpression(std::move(text));
    Validate();
}

std::string MathExpression::TryParseExpression() const {
    if (_expression.empty()) return "Expression is not set";
    try {
        const Expression parsed = ExpressionParser().EvaluateExpression(_expression);
        for (const auto& [name, parameter] : parsed.Parameters) {
            if (std::ranges::find(_parameterNames, name) == _parameterNames.end())
                return name + " not found in Available parameters";
        }
        _evaluate = parsed.ToDelegate(_parameterNames);
        return {};
    } catch (const ParseException& error) {
        return error.what();
    }
}

void MathExpression::Validate() const {
    if (const std::string error = TryParseExpression(); !error.empty()) EngineLog::Error(error);
}

double MathExpression::EvaluateMathExpression(std::span<const double> arguments) const {
    if (!_evaluate) {
        if (const std::string error = TryParseExpression(); !error.empty())
            throw std::runtime_error("MathExpression evaluate error: " + error);
    }
    if (arguments.size() != _parameterNames.size()) {
        throw std::runtime_error(
            fmt::format("Incorrect parameters count passed: {} but need {}", arguments.size(), _parameterNames.size()));
    }
    return _evaluate(arguments);
}

}  // namespace Helvanta
