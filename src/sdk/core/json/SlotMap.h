#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Helvanta {

// Shared values under text keys, listed in the order they were added. A key added after a removal takes the place of
// the entry removed last; the text of a stored document depends on that.
template <class T>
class SlotMap {
public:
    using Entry = std::pair<std::string, std::shared_ptr<T>>;

    std::size_t Size() const { return _places.size(); }

    std::shared_ptr<T> Find(std::string_view key) const {
        const auto place = _places.find(key);
        return place == _places.end() ? nullptr : _slots[place->second].second;
    }

    // A snapshot, so the map may change while it is walked.
    std::vector<Entry> Entries() const {
        std::vector<Entry> entries = _slots;
        std::erase_if(entries, [](const Entry& entry) { return !entry.second; });
        return entries;
    }

    // The key must be new.
    void Add(std::string_view key, std::shared_ptr<T> value) {
        if (_free.empty()) {
            _free.push_back(_slots.size());
            _slots.emplace_back();
        }
        _slots[_free.back()] = {std::string(key), std::move(value)};
        _places.emplace(key, _free.back());
        _free.pop_back();
    }

    bool Remove(std::string_view key) {
        const auto place = _places.find(key);
        if (place == _places.end()) return false;
        _slots[place->second] = {};
        _free.push_back(place->second);
        _places.erase(place);
        return true;
    }

private:
    std::vector<Entry> _slots;
    std::vector<std::size_t> _free;
    std::map<std::string, std::size_t, std::less<>> _places;
};

}  // namespace Helvanta
