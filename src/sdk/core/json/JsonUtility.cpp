#include "sdk/core/json/JsonUtility.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"

namespace Helvanta::JsonUtility {
namespace {

bool IsWrittenAsCode(char32_t codePoint) {
    constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x00, 0x1F},     {0x7F, 0x9F},     {0xAD, 0xAD},     {0x600, 0x604},   {0x70F, 0x70F},  {0x17B4, 0x17B5},
        {0x200C, 0x200F}, {0x2028, 0x202F}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF0, 0xFFFF}};
    return std::ranges::any_of(ranges,
                               [=](auto range) { return codePoint >= range.first && codePoint <= range.second; });
}

}  // namespace

std::string Escape(std::string_view text) {
    constexpr std::u32string_view special = U"\"\\\b\t\n\f\r";
    constexpr std::string_view letters = "\"\\btnfr";

    std::string escaped;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codePoint = Strings::DecodeNext(text, position);
        if (const std::size_t index = special.find(codePoint); index != special.npos) {
            escaped += {'\\', letters[index]};
        } else if (IsWrittenAsCode(codePoint)) {
            escaped += fmt::format("\\u{:04x}", static_cast<unsigned>(codePoint));
        } else {
            Strings::AppendUtf8(escaped, codePoint);
        }
    }
    return escaped;
}

std::string Enquote(std::string_view text) { return fmt::format("\"{}\"", text); }

bool IsValidJsonNumber(std::string_view text) {
    const auto skipOne = [&text](std::string_view choices) {
        const bool found = !text.empty() && choices.find(text.front()) != choices.npos;
        if (found) text.remove_prefix(1);
        return found;
    };
    const auto skipDigits = [&text] {
        const std::size_t before = text.size();
        text = Strings::TrimStart(text, "0123456789");
        return text.size() < before;
    };

    skipOne("-");
    if (!skipOne("0") && !skipDigits()) return false;
    if (skipOne(".") && !skipDigits()) return false;
    if (skipOne("eE")) {
        skipOne("+-");
        if (!skipDigits()) return false;
    }
    return text.empty();
}

std::string PrettyPrintJson(std::string_view json) {
    std::string text;
    int level = 0;
    bool inString = false;
    bool escaped = false;
    const auto breakLine = [&](int levelChange) {
        level = std::max(level + levelChange, 0);
        text.append("\n").append(level, '\t');
    };

    for (const char symbol : json) {
        if (symbol == '"' && !escaped) inString = !inString;
        escaped = symbol == '\\' && !escaped;

        if (!inString && (symbol == '}' || symbol == ']')) breakLine(-1);
        text += symbol;
        if (inString) continue;
        if (symbol == '{' || symbol == '[') breakLine(1);
        if (symbol == ',') breakLine(0);
        if (symbol == ':') text += ' ';
    }
    return text;
}

}  // namespace Helvanta::JsonUtility
