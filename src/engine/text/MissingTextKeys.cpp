/*
 * Collects keys that lack a translation and finds them again in shown text. Both sides use the
 * same set of key characters, so a word cut from a text can equal a stored key.
 */
#include "engine/text/MissingTextKeys.h"

#include <algorithm>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsKeyCharacter(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

void MissingTextKeys::Add(std::string_view key) {
    if (!key.empty() && IsLetter(key.front()) && std::ranges::all_of(key, IsKeyCharacter)) _keys.emplace(key);
}

std::vector<std::string> MissingTextKeys::ShownIn(std::string_view text) const {
    std::vector<std::string> shown;
    for (auto word = text.begin(); (word = std::find_if(word, text.end(), IsKeyCharacter)) != text.end();) {
        const auto end = std::find_if_not(word, text.end(), IsKeyCharacter);
        // A key that appears twice is listed twice.
        if (_keys.contains(std::string_view(word, end))) shown.emplace_back(word, end);
        word = end;
    }
    return shown;
}
