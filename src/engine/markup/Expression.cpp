/*
 * Replaces the {expressions} in a text by their values. Substitute finds the braces and gives what
 * lies between them to Evaluate, which tries it as a variable name and then runs the Parser over
 * it. The Parser calculates while it reads, with no tree in between, and each result is a text
 * again. Failures are thrown as DataError, and Evaluate adds the expression to the message.
 */
#include "engine/markup/Expression.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/core/reflection/Describe.h"

namespace {

// Every value is a text, read as a number where one is needed.
using Value = std::string;

double Number(const Value& value) { return ScalarToReal(value); }
// Rounding hides the noise of floating point: the sine of 180 degrees becomes "0", which IsTrue
// takes as false, and 0.1 + 0.2 becomes "0.3", which equals the text 0.3.
Value FromNumber(double number) { return std::abs(number) < 1e-9 ? "0" : fmt::format("{:.9g}", number); }
Value FromFlag(bool flag) { return flag ? "true" : "false"; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Setting bit 0x20 turns capitals into small letters, so one range covers both. The dot serves
// decimals as well as names.
bool IsWordPart(char c) { return IsDigit(c) || c == '_' || c == '.' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// Blends as colors only if both ends are colors, otherwise as numbers.
Value Mix(const Value& from, const Value& to, double amount) {
    const std::optional<Color> first = Color::Parse(from), second = Color::Parse(to);
    if (!first || !second) return FromNumber(std::lerp(Number(from), Number(to), amount));
    return "#" + Math::Lerp(*first, *second, static_cast<float>(amount)).ToHex(true);
}

Value Call(std::string_view name, const std::vector<Value>& arguments) {
    constexpr double Degree = std::numbers::pi / 180;
    // Name and count must both fit; a known function with a wrong number of arguments ends at the
    // error below.
    const auto is = [&](std::string_view wanted, std::size_t count) {
        return name == wanted && arguments.size() == count;
    };
    const auto number = [&](std::size_t index) { return Number(arguments[index]); };
    if (is("sin", 1)) return FromNumber(std::sin(number(0) * Degree));
    if (is("cos", 1)) return FromNumber(std::cos(number(0) * Degree));
    if (is("abs", 1)) return FromNumber(std::abs(number(0)));
    if (is("floor", 1)) return FromNumber(std::floor(number(0)));
    if (is("round", 1)) return FromNumber(std::round(number(0)));
    if (is("sqrt", 1)) return FromNumber(std::sqrt(number(0)));
    if (is("pow", 2)) return FromNumber(std::pow(number(0), number(1)));
    if (is("min", 2)) return FromNumber(std::min(number(0), number(1)));
    if (is("max", 2)) return FromNumber(std::max(number(0), number(1)));
    if (is("mix", 3)) return Mix(arguments[0], arguments[1], number(2));
    if (is("rand", 1)) {
        // No true chance: the same seed gives the same number, from 0 to 0.999 in steps of a
        // thousandth.
        const double scattered = std::sin(number(0) * 12.9898 + 4.1414) * 43758.5453;
        return FromNumber(std::floor((scattered - std::floor(scattered)) * 1000) / 1000);
    }
    if (name == "pick" && arguments.size() > 1) {
        const int count = static_cast<int>(arguments.size()) - 1;
        // The first argument is the index and wraps around in both directions. With three choices,
        // 4 picks the second, and -1 becomes 2 and picks the last; the added count is needed
        // because % keeps the minus sign.
        return arguments[1 + (Math::FloorToInt(number(0)) % count + count) % count];
    }
    throw DataError(fmt::format("no function {} takes {} arguments", name, arguments.size()));
}

// Recursive descent, loosest binding first.
class Parser {
public:
    // Neither the text nor the variables are copied, so both must outlive the parser.
    Parser(std::string_view text, const Variables& variables) : _rest(text), _variables(variables) {}

    Value Whole() {
        Value value = Choice();
        // Text left over means that the grammar stopped early, as in "1 2".
        if (SkipBlanks(); !_rest.empty()) throw DataError(fmt::format("unexpected \"{}\"", _rest));
        return value;
    }

private:
    // Both branches are calculated before one is chosen, so an unknown name throws even in the
    // branch that is not taken.
    Value Choice() {
        Value condition = Either();
        if (!Take("?")) return condition;
        Value yes = Choice();
        Expect(":");
        Value no = Choice();
        return IsTrue(condition) ? yes : no;
    }

    // The right side stands first in the || because reading it is what moves the parser on. The
    // other way round, "1 or 0" would skip the call and leave the 0 unread. Both() follows the
    // same rule.
    Value Either() {
        Value value = Both();
        while (Take("or") || Take("||")) value = FromFlag(IsTrue(Both()) || IsTrue(value));
        return value;
    }

    Value Both() {
        Value value = Comparison();
        while (Take("and") || Take("&&")) value = FromFlag(IsTrue(Comparison()) && IsTrue(value));
        return value;
    }

    Value Comparison() {
        // Negates the whole comparison: "not a == b" means a != b, while "!a == b" negates just a.
        if (Take("not")) return FromFlag(!IsTrue(Comparison()));
        Value left = Sum();
        // Equality compares texts: 1.0 == 1 is false, but 1.0 + 0 == 1 is true, since a sum is
        // written anew as "1".
        if (Take("==")) return FromFlag(left == Sum());
        if (Take("!=")) return FromFlag(left != Sum());
        // The longer sign must be tried before "<", which would otherwise match and leave the "="
        // behind.
        if (Take("le") || Take("<=")) return FromFlag(Number(left) <= Number(Sum()));
        if (Take("ge") || Take(">=")) return FromFlag(Number(left) >= Number(Sum()));
        if (Take("lt") || Take("<")) return FromFlag(Number(left) < Number(Sum()));
        if (Take("gt") || Take(">")) return FromFlag(Number(left) > Number(Sum()));
        return left;
    }

    // Works from left to right, so 10 - 4 - 3 is 3. Each step passes through FromNumber and is
    // rounded to nine digits.
    Value Sum() {
        for (Value value = Product();;) {
            if (Take("+")) {
                value = FromNumber(Number(value) + Number(Product()));
            } else if (Take("-")) {
                value = FromNumber(Number(value) - Number(Product()));
            } else {
                return value;
            }
        }
    }

    Value Product() {
        for (Value value = Operand();;) {
            if (Take("*")) {
                value = FromNumber(Number(value) * Number(Operand()));
            } else if (Take("/")) {
                value = FromNumber(Number(value) / Number(Operand()));
            } else if (Take("%")) {
                // The result has the sign of the left side: -7 % 3 is -1.
                value = FromNumber(std::fmod(Number(value), Number(Operand())));
            } else {
                return value;
            }
        }
    }

    Value Operand() {
        if (Take("-")) return FromNumber(-Number(Operand()));
        if (Take("!")) return FromFlag(!IsTrue(Operand()));
        if (Take("(")) {
            Value value = Choice();
            Expect(")");
            return value;
        }
        if (Take("'")) {
            // Taken as it stands, blanks included. There is no escape, so the text cannot contain
            // a single quote.
            Value text(TakeWhile([](char c) { return c != '\''; }));
            Expect("'");
            return text;
        }
        // The failed Take calls above have already skipped the blanks; TakeWhile would stop at one
        // and find no word.
        const std::string_view word = TakeWhile(IsWordPart);
        if (word.empty()) throw DataError("a value is missing");
        // A literal keeps its spelling, so 1.50 stays "1.50" until something calculates with it.
        if (IsDigit(word[0]) || word[0] == '.' || word == "true" || word == "false") return Value(word);
        if (Take("(")) return Call(word, Arguments());
        if (const Value* value = _variables.Find(word)) return *value;
        throw DataError(fmt::format("unknown name \"{}\"", word));
    }

    // Reads at least one value, so empty parentheses are an error.
    std::vector<Value> Arguments() {
        std::vector<Value> arguments{Choice()};
        while (Take(",")) arguments.push_back(Choice());
        Expect(")");
        return arguments;
    }

    void SkipBlanks() {
        TakeWhile([](char c) { return c == ' '; });
    }

    std::string_view TakeWhile(bool (*accept)(char)) {
        std::size_t length = 0;
        while (length < _rest.size() && accept(_rest[length])) ++length;
        // Moves _rest past the accepted part and cuts that part out of the old view.
        return std::exchange(_rest, _rest.substr(length)).substr(0, length);
    }

    bool Take(std::string_view token) {
        SkipBlanks();
        if (!_rest.starts_with(token)) return false;
        // A word must end where the token ends, or "or" would match the start of "orange".
        if (IsWordPart(token[0]) && _rest.size() > token.size() && IsWordPart(_rest[token.size()])) return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    void Expect(std::string_view token) {
        if (!Take(token)) throw DataError(fmt::format("\"{}\" is missing", token));
    }

    std::string_view _rest;
    const Variables& _variables;
};

Value Evaluate(std::string_view expression, const Variables& variables) {
    // Comes before parsing, so a variable is found even if its name, such as "a-b", would read as
    // a calculation.
    if (const Value* value = variables.Find(expression)) return *value;
    // A placeholder of a text that is formatted later.
    if (std::ranges::all_of(expression, IsDigit)) return fmt::format("{{{}}}", expression);
    try {
        return Parser(expression, variables).Whole();
    } catch (const DataError& error) {
        throw DataError(fmt::format("{} in {{{}}}", error.what(), expression));
    }
}

}  // namespace

const std::string* Variables::Find(std::string_view name) const {
    // An inner scope hides a name of the outer ones; nullptr means that no scope knows it.
    const auto found = values.find(name);
    return found != values.end() ? &found->second : outer ? outer->Find(name) : nullptr;
}

// Looks at the text, not the number: "0.0" is true, while a calculated zero is written as "0" and
// is false.
bool IsTrue(std::string_view value) { return !value.empty() && value != "0" && value != "false"; }

std::string Substitute(std::string_view text, const Variables& variables) {
    if (text.find('{') == text.npos) return std::string(text);
    std::string result;
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "\\{") {
            result += text[++i];
        } else if (text[i] == '{') {
            // Remembers where the expression begins in the result, not in the text, because inner
            // braces are replaced there first. With i = 2, {a{i}} becomes "a2", and then that is
            // evaluated.
            open.push_back(result.size());
        } else if (text[i] == '}' && !open.empty()) {
            // The value is not scanned again, so braces in it stay as they are. A "}" with no open
            // brace is copied as plain text below.
            result.replace(open.back(), result.npos, Evaluate(result.substr(open.back()), variables));
            open.pop_back();
        } else {
            result += text[i];
        }
    }
    if (!open.empty()) throw DataError("\"}\" is missing");
    return result;
}
