#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Analytics {

// What the analytics keeps under the save key Analytics: one JSON text per part, under the part's name, in the order
// the parts were added. A part that fails to give its text keeps the one it gave last, so that one fault costs no
// other part its state; a part with nothing to keep has no entry.
class SavedParts {
public:
    using Part = std::pair<std::string, std::string>;

    SavedParts() = default;
    explicit SavedParts(std::vector<Part> parts) : _parts(std::move(parts)) {}
    // The outer object as it was stored; its members that are no text are left out. Throws for text that is no JSON
    // object.
    static SavedParts FromText(std::string_view text);

    // Takes the part's text now, or, should `serialize` throw, the part's text in `last`. True when there is one; it
    // replaces an earlier entry of that name.
    bool Add(std::string_view name, const std::function<std::string()>& serialize, const SavedParts& last);
    // Null for none, or for an empty text.
    const std::string* Find(std::string_view name) const;
    std::string ToText() const;

private:
    std::vector<Part> _parts;
};

}  // namespace Analytics
