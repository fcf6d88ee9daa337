/*
 * Turns a text into a tree by splitting it at its loosest operator and parsing the parts the same
 * way until single operands remain. Before each split the outer brackets are replaced by tokens,
 * whose contents wait in a list and are parsed when the token is met. The list and the parameters
 * found are shared by the whole parse of one text. Functions and constants come from the parser's
 * tables, and their callables are copied into the tree, so later changes to the tables leave
 * finished expressions as they were.
 */
#include "sdk/core/formula/ExpressionParser.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace Helvanta {

using namespace Formula;

namespace {

using Arguments = std::span<const double>;

// Each bracket, and each split at an operator, is a level of recursion, so this bounds the stack
// that a text can use.
constexpr int MaxDepth = 200;

// A missing argument counts as 0, so f_max(-3) gives 0.
double At(Arguments arguments, std::size_t index) { return index < arguments.size() ? arguments[index] : 0; }

// The parameter type picks the double overload of functions such as std::sqrt.
Function Unary(double (*function)(double)) {
    return [function](Arguments arguments) { return function(At(arguments, 0)); };
}

// The upper bound wins if the two are crossed: Clamp(5, 10, 3) is 3.
double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

double RandomBetween(Arguments arguments) {
    const double share = Random::NextDouble();
    if (arguments.size() == 2) return arguments[0] + share * (arguments[1] - arguments[0]);
    return arguments.size() == 1 ? share * arguments[0] : share;
}

bool StartsLikeAName(std::string_view text) {
    std::size_t position = 0;
    const char32_t first = text.empty() ? 0 : Strings::DecodeNext(text, position);
    if (first < 0x80) return first == '$' || Strings::IsAsciiLetter(static_cast<char>(first));
    // The signs × and ÷ lie among the accented Latin letters, so they are taken out by hand.
    return first == U'§' || (first >= U'À' && first != U'×' && first != U'÷' && first < 0x2000);
}

// Tells f_clamp from f_clamp01: the 0 after the shorter name shows that the name goes on.
bool ContinuesAName(std::string_view text) {
    return StartsLikeAName(text) || text.starts_with('_') || (!text.empty() && Strings::IsDigit(text.front()));
}

[[noreturn]] void UnexpectedEnd() { throw ParseException("Reached unexpected end within the parsing tree"); }

template <class Combination>
Node Combine(Nodes operands) {
    if (operands.empty()) UnexpectedEnd();
    // A single operand needs no wrapper: -3 becomes the negation alone.
    return operands.size() == 1 ? operands.front() : std::make_shared<Combination>(std::move(operands));
}

}  // namespace

// The parsing of one text. Brackets are put aside as "&index;" so that the rest can be split at its operators.
class ExpressionParser::Pass {
public:
    Pass(const ExpressionParser& parser, Expression& context) : _parser(parser), _context(context) {}

    Node Parse(std::string_view text) {
        if (++_depth > MaxDepth) throw ParseException("The expression is nested too deeply");
        Node node = ParseOperators(PutBracketsAside(Strings::Trim(text)));
        --_depth;
        return node;
    }

private:
    // 2*(3+4) becomes 2*&0; with 3+4 as entry 0. Inner brackets stay in the entry until it is
    // parsed itself.
    std::string PutBracketsAside(std::string_view text) {
        std::string flat;
        for (std::size_t open = 0; (open = text.find('(')) != text.npos;) {
            std::size_t close = open;
            for (int level = 1; level > 0 && ++close < text.size();)
                level += (text[close] == '(') - (text[close] == ')');
            // An empty pair is refused too, so a call without arguments is written without
            // brackets: f_rnd.
            if (close == text.size() || close == open + 1) throw ParseException("Bracket not closed!");

            flat += fmt::format("{}&{};", text.substr(0, open), _bracketHeap.size());
            _bracketHeap.emplace_back(text.substr(open + 1, close - open - 1));
            text.remove_prefix(close + 1);
        }
        return flat.append(text);
    }

    // The first symbol found becomes the root, so the order of the tests is the precedence. 5-2+1
    // splits at the plus into 5-2 and 1 and gives 4; testing minus first would give 5-(2+1). A
    // minus after another operator needs brackets, as in 2*(-3).
    Node ParseOperators(std::string_view text) {
        const auto has = [text](char symbol) { return text.find(symbol) != text.npos; };
        if (has(',')) return std::make_shared<MultiParameterList>(ParseEach(text, ',', Strings::Empty::Remove));
        if (has('+')) return Combine<OperationSum>(ParseEach(text, '+', Strings::Empty::Remove));
        if (has('-')) return Combine<OperationSum>(ParseInverses<OperationNegate>(text, '-'));
        // Blanks are kept so that 2* fails instead of reading as 2.
        if (has('*')) return Combine<OperationProduct>(ParseEach(text, '*', Strings::Empty::Keep));
        if (has('/')) return Combine<OperationProduct>(ParseInverses<OperationReciprocal>(text, '/'));
        if (has('^')) return ParsePair<OperationPower>(text, '^');
        if (has('@')) return ParsePair<OperationDiceRoll>(text, '@');
        if (has('#')) return ParsePair<OperationZeroBiasRoll>(text, '#');
        return ParseOperand(text);
    }

    Nodes ParseEach(std::string_view text, char separator, Strings::Empty blanks) {
        Nodes nodes;
        for (const std::string& part : Strings::Split(text, separator)) {
            if (blanks == Strings::Empty::Keep || !Strings::IsBlank(part)) nodes.push_back(Parse(part));
        }
        return nodes;
    }

    // Only the first part may be blank. Skipping a later one would read 5--3 as 2 and 8/-2 as 6.
    template <class Inverse>
    Nodes ParseInverses(std::string_view text, char separator) {
        const std::vector<std::string> parts = Strings::Split(text, separator);
        Nodes nodes;
        if (!Strings::IsBlank(parts.front())) nodes.push_back(Parse(parts.front()));
        for (const std::string& part : std::span(parts).subspan(1))
            nodes.push_back(std::make_shared<Inverse>(Nodes{Parse(part)}));
        return nodes;
    }

    template <class Pair>
    Node ParsePair(std::string_view text, char separator) {
        // Splitting at the first sign groups from the right: 2^3^2 is 2^9, or 512.
        const std::size_t at = text.find(separator);
        return std::make_shared<Pair>(Nodes{Parse(text.substr(0, at)), Parse(text.substr(at + 1))});
    }

    Node ParseOperand(std::string_view text) {
        // Functions come before the token test because a call still carries its bracket token, as
        // in f_max&0;.
        for (const auto& [name, function] : _parser._functions) {
            if (text.starts_with(name) && !ContinuesAName(text.substr(name.size())))
                return std::make_shared<CustomFunction>(function, ParseArguments(text.substr(name.size())));
        }
        for (const auto& [name, function] : _parser._constants) {
            if (text.starts_with(name)) return std::make_shared<CustomFunction>(function, Nodes());
        }
        if (const std::size_t token = text.find('&'); token != text.npos) return ParseBracket(text.substr(token + 1));
        if (const auto number = NumberFormat::TryParseDouble(text)) return std::make_shared<Number>(*number);
        if (!StartsLikeAName(text) || Strings::Contains(text, " ")) UnexpectedEnd();

        // A name that occurs twice gets the same object, so setting it once reaches both places.
        std::shared_ptr<Parameter>& parameter = _context.Parameters[std::string(text)];
        if (!parameter) parameter = std::make_shared<Parameter>(std::string(text));
        return parameter;
    }

    // For f_max(1,2) the text is &0;, which parses to a list whose entries become the arguments;
    // any other result is the one argument.
    Nodes ParseArguments(std::string_view text) {
        if (text.empty()) return {};
        const Node node = Parse(text);
        const auto* list = dynamic_cast<const MultiParameterList*>(node.get());
        return list ? list->Parameters() : Nodes{node};
    }

    Node ParseBracket(std::string_view token) {
        const std::uint64_t index = NumberFormat::TryParseULong(token.substr(0, token.find(';'))).value();
        // The copy is needed: parsing may add entries and move the list, which would leave a view
        // into it dangling.
        return Parse(std::string(_bracketHeap[index]));
    }

    const ExpressionParser& _parser;
    Expression& _context;
    std::vector<std::string> _bracketHeap;
    int _depth = 0;
};

// f_round follows the current rounding mode, by default to even on ties, so 2.5 gives 2.
ExpressionParser::ExpressionParser()
    : _functions{
          {"f_sqrt", Unary(std::sqrt)},
          {"f_abs", Unary(std::fabs)},
          {"f_ln", Unary(std::log)},
          {"f_log10", Unary(std::log10)},
          {"f_floor", Unary(std::floor)},
          {"f_ceiling", Unary(std::ceil)},
          {"f_round", Unary(std::nearbyint)},
          {"f_sin", Unary(std::sin)},
          {"f_cos", Unary(std::cos)},
          {"f_tan", Unary(std::tan)},
          {"f_asin", Unary(std::asin)},
          {"f_acos", Unary(std::acos)},
          {"f_atan", Unary(std::atan)},
          {"f_atan2", [](Arguments a) { return std::atan2(At(a, 0), At(a, 1)); }},
          {"f_min", [](Arguments a) { return std::min(At(a, 0), At(a, 1)); }},
          {"f_max", [](Arguments a) { return std::max(At(a, 0), At(a, 1)); }},
          {"f_clamp", [](Arguments a) { return Clamp(At(a, 0), At(a, 1), At(a, 2)); }},
          {"f_clamp01", [](Arguments a) { return Clamp(At(a, 0), 0, 1); }},
          {"f_rnd", RandomBetween},
      } {
    AddConst("k_pi", [] { return std::numbers::pi; });
    AddConst("k_e", [] { return std::numbers::e; });
}

void ExpressionParser::AddConst(std::string name, std::function<double()> value) {
    // ParseOperand takes the first entry that matches, so an old one left in front would hide the
    // new.
    RemoveConst(name);
    // Kept as a function without arguments, so the value is asked for at each evaluation.
    _constants.push_back({std::move(name), [value = std::move(value)](Arguments) { return value(); }});
}

void ExpressionParser::AddFunc(std::string name, Function function) {
    RemoveFunc(name);
    _functions.push_back({std::move(name), std::move(function)});
}

void ExpressionParser::RemoveConst(std::string_view name) {
    std::erase_if(_constants, [name](const Entry& entry) { return entry.name == name; });
}

void ExpressionParser::RemoveFunc(std::string_view name) {
    std::erase_if(_functions, [name](const Entry& entry) { return entry.name == name; });
}

Expression ExpressionParser::EvaluateExpression(std::string_view text) const {
    // A bracket token in the text itself could name the bracket it stands in.
    if (Strings::Contains(text, "&")) throw ParseException("Can't parse substitude token");

    Expression expression;
    expression.ExpressionTree = Pass(*this, expression).Parse(text);
    return expression;
}

}  // namespace Helvanta
