#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The text keys that were asked for and had no translation. Such a key is shown as it is, and this is how an
// inspection of the screen tells it from a text. One per engine.
class MissingTextKeys {
public:
    // Ignores what cannot be a key, such as a finished sentence or a number.
    void Add(std::string_view key);
    // Those that stand as whole words in the text.
    std::vector<std::string> ShownIn(std::string_view text) const;

private:
    std::set<std::string, std::less<>> _keys;
};
