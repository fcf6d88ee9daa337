#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/NumberFormat.h"

// Operations on UTF-8 text, none of which depends on the process locale.
namespace Strings {
inline constexpr std::string_view WhiteSpace = " \t\n\r\v\f";

enum class Empty { Keep, Remove };

// Cutting and joining. The trimmed views point into the given text.
std::vector<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty = Empty::Keep);
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty = Empty::Keep);
std::string Join(std::string_view separator, std::span<const std::string> parts);
std::string_view Trim(std::string_view text, std::string_view characters = WhiteSpace);
std::string_view TrimStart(std::string_view text, std::string_view characters = WhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view characters = WhiteSpace);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string PadLeft(std::string_view text, std::size_t length, char padding = ' ');
std::string PadRight(std::string_view text, std::size_t length, char padding = ' ');

// Tests.
bool IsBlank(std::string_view text);
bool Contains(std::string_view text, std::string_view part);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Case, for the Latin, Greek and Cyrillic alphabets.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Code points. A malformed byte decodes to U+FFFD.
char32_t DecodeNext(std::string_view text, std::size_t& position);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& text, char32_t codePoint);
std::size_t Length(std::string_view text);
std::string_view Truncate(std::string_view text, std::size_t length);

// One argument of Format: a text, number, bool, char, or anything with
// ToString() or ToString(format). It only points at its value, so it must not
// outlive the call it was made for.
class Argument {
public:
    template <typename T>
    Argument(const T& value) : _value(&value), _write(&Write<T>) {}

    std::string ToString(std::string_view format) const { return _write(_value, format); }

private:
    template <typename T>
    static std::string Write(const void* pointer, std::string_view format) {
        const T& value = *static_cast<const T*>(pointer);
        if constexpr (std::convertible_to<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (std::same_as<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::same_as<T, char>)
            return std::string(1, value);
        else if constexpr (std::is_arithmetic_v<T>)
            return NumberFormat::Format(value, format);
        else if constexpr (requires { value.ToString(); } && requires { value.ToString(format); })
            return format.empty() ? value.ToString() : value.ToString(format);
        else
            return value.ToString();
    }

    const void* _value;
    std::string (*_write)(const void*, std::string_view);
};

// Fills "{0}", "{1:N2}" and "{2,-8}" (padded to a width) in a pattern known
// only at run time; "{{" and "}}" are braces. A placeholder that is malformed
// or has no argument stays as written, so a bad translation never stops the
// game.
std::string FormatList(std::string_view pattern, std::span<const Argument> arguments);
std::string FormatList(std::string_view pattern, std::span<const std::string> arguments);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    return FormatList(pattern, std::span<const Argument>(std::initializer_list<Argument>{Argument(arguments)...}));
}
}  // namespace Strings
