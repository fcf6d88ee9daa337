/*
 * Holds pairs of key and text in a plain vector that is searched from the front, so a lookup takes
 * longer the more entries there are. Set adds a pair only when no entry has the key, which keeps
 * the keys unique.
 */
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Helvanta::Data {

// Texts by key, in the order in which the keys first came. Stored chunks are read back in this order, so it matters.
class TextEntries {
public:
    using Entry = std::pair<std::string, std::string>;

    TextEntries() = default;
    // Of two pairs with the same key the later text wins, in the place of the first.
    TextEntries(std::initializer_list<Entry> entries) {
        for (const auto& [key, text] : entries) Set(key, text);
    }

    // The pointer leads into the vector, so it must not be kept across a later Set or Erase.
    const std::string* Find(std::string_view key) const {
        const auto found = Locate(key);
        return found == _entries.end() ? nullptr : &found->second;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Set(std::string_view key, std::string text) {
        if (const auto found = Locate(key); found != _entries.end()) {
            // The entry keeps its place: setting a, b and then a again leaves the order a, b.
            found->second = std::move(text);
        } else {
            _entries.emplace_back(std::string(key), std::move(text));
        }
    }
    bool Erase(std::string_view key) {
        const auto found = Locate(key);
        if (found == _entries.end()) return false;
        _entries.erase(found);
        return true;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& entry : _entries) keys.push_back(entry.first);
        return keys;
    }

    // The entries themselves, for a reader that takes their texts over.
    std::vector<Entry> Release() && { return std::move(_entries); }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    // Order counts: the same pairs in a different order are not equal.
    bool operator==(const TextEntries&) const = default;

private:
    std::vector<Entry>::const_iterator Locate(std::string_view key) const {
        return std::ranges::find(_entries, key, &Entry::first);
    }
    std::vector<Entry>::iterator Locate(std::string_view key) {
        return std::ranges::find(_entries, key, &Entry::first);
    }

    std::vector<Entry> _entries;
};

}  // namespace Helvanta::Data
