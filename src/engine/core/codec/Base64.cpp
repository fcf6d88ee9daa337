/*
 * Converts bytes to padded Base64 text and back. Decode skips white space and returns nothing for
 * malformed text.
 */
#include "engine/core/codec/Base64.h"

#include <cstdint>

#include "engine/core/Strings.h"

namespace {
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 symbols.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t start = 0; start < bytes.size(); start += 3) {
        const std::string_view group = bytes.substr(start, 3);
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 3; ++i)
            bits = bits << 8 | (i < group.size() ? static_cast<unsigned char>(group[i]) : 0u);
        // A group of n bytes gives n + 1 symbols, then padding: "M" becomes "TQ==".
        for (std::size_t i = 0; i < 4; ++i) text += i <= group.size() ? Alphabet[bits >> (18 - 6 * i) & 0x3F] : '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::string bytes;
    std::uint32_t bits = 0;
    std::size_t symbols = 0;
    std::size_t padding = 0;
    for (const char symbol : text) {
        if (Strings::WhiteSpace.find(symbol) != std::string_view::npos) continue;
        if (symbol == '=') {
            ++padding;
            continue;
        }

        const std::size_t value = Alphabet.find(symbol);
        if (value == std::string_view::npos || padding > 0) return std::nullopt;
        bits = (bits << 6 | static_cast<std::uint32_t>(value)) & 0xFFFF;
        // The first symbol of four completes no byte; the next three complete one each, with
        // shifts of 4, 2 and 0.
        if (const std::size_t place = symbols++ % 4; place > 0)
            bytes += static_cast<char>(bits >> (6 - 2 * place) & 0xFF);
    }
    // Padding is required: "TQ" alone is rejected, and so is "A===".
    if (padding > 2 || (symbols + padding) % 4 != 0) return std::nullopt;
    return bytes;
}
