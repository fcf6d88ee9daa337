/*
 * Pins down the formula language by evaluating text through ExpressionParser, first texts with a
 * known value, then texts that must throw ParseException. The last test goes through a
 * MathExpression subclass, which binds call arguments to named parameters. Errors that are logged
 * instead of thrown are collected with TakeErrors.
 */
#include "sdk/core/formula/ExpressionParser.h"
#include "sdk/core/formula/MathExpression.h"
#include "support/EngineFixture.h"

using namespace Helvanta;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;
using FormulaTest = EngineFixture;

TEST_F(FormulaTest, FollowsPrecedenceBracketsAndFunctions) {
    // Powers group from the right, so 2^3^2 is 2^9 = 512, while 10-2-3 groups from the left and
    // gives 5. A half rounds to the even number in f_round(2.5), yet 2.5@1 gives 3.
    const std::pair<const char*, double> cases[] = {
        {"2+3*4", 14},
        {"2*3^2", 18},
        {"2^3^2", 512},
        {"10-2-3", 5},
        {"-3+5", 2},
        {"5+-3", 2},
        {"8/2/2", 2},
        {"(1+2)*(3+4)", 21},
        {"8/(-2)", -4},
        {" ( (1) + 2 ) ", 3},
        {"f_max(1, 2)", 2},
        {"f_clamp(5,0,3)", 3},
        {"f_clamp01(7)", 1},
        {"f_round(2.5)", 2},
        {"f_min(4)", 0},
        {"f_atan2(0,1)", 0},
        {"f_floor(k_pi)^2", 9},
        {"0@6", 0},
        {"2.5@1", 3},
        {"2#1", 0},
        {"f_max(f_min(1,9),f_abs(-4))", 4},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ExpressionParser::Eval(text), value) << text;
    EXPECT_THAT(ExpressionParser().EvaluateExpression("1, 2*2").MultiValue(), ElementsAre(1, 4));
}

TEST_F(FormulaTest, RejectsWhatItCannotRead) {
    // A minus sign directly after *, / or another minus is refused, so 8/-2 throws where 8/(-2)
    // gives -4.
    for (const char* text : {"", "2*-3", "5--3", "8/-2", "2^", "a b", "(1+2", "()", "(&0;)"})
        EXPECT_THROW(ExpressionParser::Eval(text), ParseException) << text;
    // Nesting this deep has to end in the exception and not in an exhausted stack.
    EXPECT_THROW(ExpressionParser::Eval(std::string(5000, '(') + '1' + std::string(5000, ')')), ParseException);
}

TEST_F(FormulaTest, AHolderBindsItsParametersByName) {
    struct Cost : MathExpression {
        Cost() : MathExpression({"level", "unused", "prestige"}, "prestige*10 + level*level") {}
    } cost;
    // Arguments follow the order of the name list, and a name the formula ignores still takes a
    // place: 2*10 + 3*3 = 29.
    EXPECT_EQ(cost.EvaluateMathExpression(3, 0, 2), 29);
    EXPECT_EQ(cost.EvaluateMathExpression(1, 0, 0), 1);
    EXPECT_THAT([&] { cost.EvaluateMathExpression(1); },
                ThrowsMessage<std::runtime_error>(StrEq("Incorrect parameters count passed: 1 but need 3")));

    // An unknown name is logged when the expression is set, but throws only on evaluation.
    cost.SetExpression("price*2");
    EXPECT_THAT(TakeErrors(), ElementsAre("price not found in Available parameters"));
    EXPECT_THROW(cost.EvaluateMathExpression(1, 0, 0), std::runtime_error);
}
