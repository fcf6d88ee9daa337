/*
 * Turns a key's name into its KeyCode by trying the table of names first, then single letters and
 * digits, then the function keys. A name that fits none of them gives nullopt.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

// Compared with a lowered name, so the entries must be in lower case. Several names may lead to
// one key.
constexpr std::pair<std::string_view, KeyCode> NamedKeys[] = {
    {"escape", KeyCode::Escape},
    {"back", KeyCode::Escape},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"keypad enter", KeyCode::Return},
    {"tab", KeyCode::Tab},
    {"space", KeyCode::Space},
    {"backspace", KeyCode::Backspace},
    {"delete", KeyCode::Delete},
    {"`", KeyCode::BackQuote},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"pageup", KeyCode::PageUp},
    {"pagedown", KeyCode::PageDown},
    {"left shift", KeyCode::LeftShift},
    {"left ctrl", KeyCode::LeftControl},
    {"left alt", KeyCode::LeftAlt},
    {"ac back", KeyCode::Escape},
};

// Relies on the enum listing such keys without gaps: "q" is 16 after "a", so it gives A + 16,
// which is Q.
KeyCode After(KeyCode first, int offset) { return static_cast<KeyCode>(static_cast<int>(first) + offset); }

}  // namespace

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values, hence the unsigned char.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [keyName, key] : NamedKeys)
        if (lower == keyName) return key;

    if (lower.size() == 1 && lower[0] >= 'a' && lower[0] <= 'z') return After(KeyCode::A, lower[0] - 'a');
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return After(KeyCode::Alpha0, lower[0] - '0');
    // Whole names are compared, so "f1" does not match "f12", and "f0" and "f13" find nothing.
    for (int number = 1; number <= 12; ++number)
        if (lower == "f" + std::to_string(number)) return After(KeyCode::F1, number - 1);
    return std::nullopt;
}
