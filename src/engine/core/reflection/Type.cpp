/*
 * Implements the conversions and lookups behind the type descriptions. Scalars convert between
 * flags, numbers and text, and a value that does not fit ends in a DataError from Expected.
 * EnumType maps numbers to names and back, flag combinations included; ClassType finds fields by
 * name, checks base classes and creates instances. Words and ParseNumber do the text work for both
 * scalars and enums.
 */
#include "engine/core/reflection/Type.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Object.h"

namespace {

// The non-empty pieces between the separators.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators) {
    // The pieces are views into `text`, which must outlive them. Runs of separators count as one,
    // so "1, 2" split at spaces and commas gives "1" and "2".
    std::vector<std::string_view> words;
    for (std::size_t start = 0; (start = text.find_first_not_of(separators, start)) != text.npos;) {
        words.push_back(text.substr(start, text.find_first_of(separators, start) - start));
        start += words.back().size();
    }
    return words;
}

template <class Number>
bool ParseNumber(std::string_view text, Number& number) {
    // std::from_chars does not accept a leading plus sign.
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "12px" is refused, and so is "2.5" when a whole number is
    // wanted.
    return error == std::errc() && end == text.data() + text.size();
}

[[noreturn]] void Expected(std::string_view what, const Scalar& value) {
    throw DataError(fmt::format("expected {}, found \"{}\"", what, ScalarToText(value)));
}

char Lower(char letter) { return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter; }

bool SameFieldName(std::string_view a, std::string_view b) {
    if (a.starts_with('_')) a.remove_prefix(1);
    if (b.starts_with('_')) b.remove_prefix(1);
    // Only the first letter may differ in case: "_speed" matches "Speed" but not "speeD". The
    // check for an empty name protects a[0] when the name was just "_".
    return a.size() == b.size() && !a.empty() && Lower(a[0]) == Lower(b[0]) && a.substr(1) == b.substr(1);
}

// Without a colon rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept.
std::string_view WithoutNamespace(std::string_view name) { return name.substr(name.rfind(':') + 1); }

// Walks the base classes that the compiler records for dynamic_cast, so that interfaces need no description.
bool HasBase(const std::type_info& type, const std::type_info& base) {
    if (type == base) return true;
    // The C++ ABI records a plain single base in one class and several or virtual bases in
    // another. A type that is neither has no bases, and the search ends there.
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return HasBase(*single->__base_type, base);
    if (const auto* several = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
        const abi::__base_class_type_info* first = several->__base_info;
        return std::any_of(first, first + several->__base_count,
                           [&](const auto& each) { return HasBase(*each.__base_type, base); });
    }
    return false;
}

}  // namespace

bool ScalarToBool(const Scalar& value) {
    if (const bool* flag = std::get_if<bool>(&value)) return *flag;
    const std::string text = ScalarToText(value);
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    Expected("true or false", value);
}

std::int64_t ScalarToInteger(const Scalar& value, std::int64_t min, std::int64_t max) {
    std::int64_t number = 0;
    const auto* text = std::get_if<std::string>(&value);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        number = *integer;
    } else if (!text || !ParseNumber(*text, number)) {
        // Reached by doubles and by texts such as "1e3", which gives 1000. Texts are tried as
        // integers first because a double cannot hold every 64-bit integer: 9007199254740993 would
        // turn into 9007199254740992.
        const double real = ScalarToReal(value);
        // Infinity equals its own trunc, so the size test has to catch it. Casting a double
        // outside the int64 range would be undefined.
        if (real != std::trunc(real) || !(std::abs(real) < 0x1p63)) Expected("a whole number", value);
        number = static_cast<std::int64_t>(real);
    }
    if (number < min || number > max) Expected(fmt::format("a number from {} to {}", min, max), value);
    return number;
}

double ScalarToReal(const Scalar& value) {
    if (const auto* real = std::get_if<double>(&value)) return *real;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return static_cast<double>(*integer);
    double number = 0;
    // `text` is null for a flag or an empty scalar, so neither counts as a number.
    if (const auto* text = std::get_if<std::string>(&value); !text || !ParseNumber(*text, number))
        Expected("a number", value);
    return number;
}

std::string ScalarToText(const Scalar& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
    // Gives the shortest text that reads back as the same double.
    if (const auto* real = std::get_if<double>(&value)) return fmt::to_string(*real);
    return {};
}

std::vector<float> ScalarToNumbers(const Scalar& value) {
    const std::string text = ScalarToText(value);
    std::vector<float> numbers;
    for (const std::string_view word : Words(text, " ,\t\n")) {
        // Parses straight into the new element. An empty text gives an empty list and no error, so
        // a caller that needs a certain count has to check it.
        if (!ParseNumber(word, numbers.emplace_back())) Expected("numbers", value);
    }
    return numbers;
}

EnumType::EnumType(std::string name, std::string_view memberNames, std::size_t count)
    : Type(OwnKind, std::string(WithoutNamespace(name))) {
    _members.reserve(count);
    // The names come from the macro's argument text, such as "Common, Rare, Epic". The values stay
    // 0 until SetValues runs.
    for (const std::string_view member : Words(memberNames, ", "))
        _members.push_back({std::string(WithoutNamespace(member)), 0});
}

// `get` must be set before this call, and the array must hold a value for each name, `stride`
// bytes apart.
void EnumType::SetValues(const void* members, std::size_t stride) {
    for (std::size_t i = 0; i < _members.size(); ++i)
        _members[i].value = get(static_cast<const char*>(members) + i * stride);
}

std::string EnumType::NameOf(std::int64_t value) const {
    // An exact match goes first, so a named combination or a named zero keeps its own name. Of
    // members with equal values, the first listed wins.
    if (const auto exact = std::ranges::find(_members, value, &Member::value); exact != _members.end())
        return exact->name;
    std::string names;
    std::int64_t rest = value;
    for (const Member& member : _members) {
        // Only members with a single bit take part. With A = 1 and B = 2, the value 3 gives "A,
        // B"; 5 leaves 4 over and gives "5".
        if (member.value <= 0 || !std::has_single_bit(static_cast<std::uint64_t>(member.value)) ||
            !(rest & member.value))
            continue;
        names += (names.empty() ? "" : ", ") + member.name;
        // Clearing the bit keeps a second member with the same value from being listed too.
        rest &= ~member.value;
    }
    return rest == 0 && !names.empty() ? names : std::to_string(value);
}

bool EnumType::TryParse(std::string_view text, std::int64_t& value, bool ignoreCase) const {
    const std::vector<std::string_view> words = Words(text, "|, ");
    // Set even when parsing fails later, so the caller must not rely on its old value after false.
    value = 0;
    for (const std::string_view word : words) {
        const auto member = std::ranges::find_if(_members, [&](const Member& each) {
            return ignoreCase ? std::ranges::equal(each.name, word, {}, Lower, Lower) : each.name == word;
        });
        std::int64_t number = 0;
        if (member == _members.end() && !ParseNumber(word, number)) return false;
        // Names and numbers are combined bit by bit: with A = 1, "A|4" gives 5.
        value |= member == _members.end() ? number : member->value;
    }
    // A text without any word is a failure and not zero.
    return !words.empty();
}

void Field::Read(const void* owner, const Reader& reader) const {
    // `address` takes a mutable owner, hence the cast; the reader still sees the value as const.
    address ? reader(address(const_cast<void*>(owner))) : read(owner, reader);
}

void Field::Write(void* owner, const Writer& writer) const { address ? writer(address(owner)) : write(owner, writer); }

ClassType::ClassType(std::string_view name, const std::type_info& info)
    : Type(OwnKind, std::string(WithoutNamespace(name))), _fullName(NameOfType(info)), _info(&info) {
    // Turns "A::B::C" into "A.B.C", the form that "$type" uses in JSON.
    for (std::size_t at = 0; (at = _fullName.find("::", at)) != _fullName.npos;) _fullName.replace(at, 2, ".");
}

bool ClassType::DerivesFrom(const ClassType& base) const { return ConvertsTo(base.Info()); }
bool ClassType::ConvertsTo(const std::type_info& base) const { return HasBase(*_info, base); }

const Field* ClassType::FindField(std::string_view name) const {
    // From the back: a derived class's field hides its base's.
    const Field* similar = nullptr;
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        if (field->flags & Field::CopyOnly) continue;
        if (field->name == name) return &*field;
        // A similar name is only remembered, because an exact one further on still wins. With
        // "_speed" in the derived class and "speed" in the base, "speed" finds the base's field
        // and "Speed" the derived one's.
        if (!similar && SameFieldName(field->name, name)) similar = &*field;
    }
    return similar;
}

std::unique_ptr<Object> ClassType::Create() const {
    if (!create || !asObject) throw DataError(Name() + " cannot be created");
    // `create` gives an untyped address, and asObject turns it into the Object inside the instance
    // before the unique_ptr takes ownership.
    return std::unique_ptr<Object>(asObject(create()));
}

std::shared_ptr<Object> ClassType::CreateShared() const { return Create(); }

std::string NameOfType(const std::type_info& info) {
    // The demangled text is allocated with malloc, so it must go back through free. If demangling
    // fails the pointer is null, and the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : info.name();
}
