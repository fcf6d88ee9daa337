/*
 * Escapes a text in one pass, measuring each byte's written form before adding it, so that an
 * escape is kept whole or left out.
 */
#include "server/http/LogText.h"

std::string LogText(std::string_view text, std::size_t most) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(std::min(text.size(), most) + 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = byte >= 0x20 && byte < 0x7f && c != '\\';
        const std::size_t width = plain ? 1 : c == '\\' ? 2 : 4;
        // The dots come on top of `most`: with 5, "abc" and a newline give "abc...", as 3 + 4
        // passes 5.
        if (shown.size() + width > most) return shown + "...";
        if (plain) {
            shown += c;
        } else if (c == '\\') {
            shown += "\\\\";
        } else {
            shown += "\\x";
            shown += Digits[byte >> 4];
            shown += Digits[byte & 15];
        }
    }
    return shown;
}
