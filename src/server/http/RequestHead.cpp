/*
 * Scan walks the received bytes from where the last call stopped, cuts a line at each CR LF and
 * has LineIsSound judge it, first as the request line and from then on as a header field. An empty
 * line ends the head and sets its size. The offsets it keeps count from the head's first byte, so
 * each call must pass the same bytes again with the new ones behind them.
 */
#include "server/http/RequestHead.h"

#include <algorithm>

namespace {

constexpr bool IsTokenCharacter(char c) {
    constexpr std::string_view Marks = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           Marks.find(c) != std::string_view::npos;
}

// Visible ASCII, or a byte past it (obs-text), which a field's value may hold.
constexpr bool IsValueCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x21 && byte != 0x7f) || c == ' ' || c == '\t';
}

}  // namespace

bool RequestHead::LineIsSound(std::string_view line) const {
    if (_requestLine) {
        // method SP request-target SP HTTP-version, nothing around them.
        const std::size_t first = line.find(' ');
        // With no first space this stays npos, so the single test below catches a line with one
        // space or none.
        const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
        if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return false;
        const std::string_view method = line.substr(0, first);
        const std::string_view target = line.substr(first + 1, second - first - 1);
        const std::string_view version = line.substr(second + 1);
        const auto visible = [](char c) { return c > 0x20 && c < 0x7f; };
        return !method.empty() && std::ranges::all_of(method, IsTokenCharacter) && !target.empty() &&
               std::ranges::all_of(target, visible) && version.size() == 8 && version.starts_with("HTTP/") &&
               version[5] >= '0' && version[5] <= '9' && version[6] == '.' && version[7] >= '0' && version[7] <= '9';
    }
    // A line that begins with a blank continues the one before it (obs-fold): refused, never joined.
    const std::size_t colon = line.find(':');
    // An empty name is refused here; a line that begins with a blank falls at the next check, as a
    // blank is no token character.
    if (colon == 0 || colon == std::string_view::npos) return false;
    return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsTokenCharacter) &&
           std::all_of(line.begin() + static_cast<std::ptrdiff_t>(colon) + 1, line.end(), IsValueCharacter);
}

RequestHead::State RequestHead::Scan(std::string_view bytes) {
    if (_size) return State::Whole;
    for (; _scanned < bytes.size(); ++_scanned) {
        const char c = bytes[_scanned];
        if (c == '\r') {
            // A CR stands only before the LF that ends its line.
            if (_scanned + 1 < bytes.size() && bytes[_scanned + 1] != '\n') return State::Malformed;
            // A CR at the end of what came stays unscanned, so that the next call sees it together
            // with the byte after it.
            if (_scanned + 1 == bytes.size()) break;
            continue;
        }
        if (c != '\n') {
            if (_scanned >= _most) return State::TooLarge;
            continue;
        }
        // The first test also keeps the index from going below zero when the very first byte is an
        // LF.
        if (_scanned == _lineStart || bytes[_scanned - 1] != '\r') return State::Malformed;
        const std::string_view line = bytes.substr(_lineStart, _scanned - 1 - _lineStart);
        if (line.empty()) {
            if (_requestLine) return State::Malformed;
            // For "GET / HTTP/1.1" and a blank line, the last LF is at 17 and the size is 18.
            _size = _scanned + 1;
            return _size > _most ? State::TooLarge : State::Whole;
        }
        if (!LineIsSound(line)) return State::Malformed;
        _requestLine = false;
        _lineStart = _scanned + 1;
    }
    // The loop holds only bytes other than CR and LF to the limit, so line ends that pass it are
    // caught here.
    return bytes.size() > _most ? State::TooLarge : State::Incomplete;
}
