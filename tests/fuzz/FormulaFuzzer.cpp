#include "Fuzzer.h"
#include "sdk/core/formula/ExpressionParser.h"

void Fuzz(std::string_view input) {
    try {
        const Helvanta::Expression expression = Helvanta::ExpressionParser().EvaluateExpression(input);
        // Rolling a billion dice is slow, but not wrong.
        if (input.find_first_of("@#") == input.npos) expression.Value();
    } catch (const Helvanta::ParseException&) {
        // The one way in which a formula may be refused.
    }
}
