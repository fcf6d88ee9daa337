#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// Compares and hashes objects by a key taken from them. One object serves as both the hash and the
// equality of an unordered container.
template <class KeyGetter>
class KeyBasedEqualityComparer {
public:
    explicit KeyBasedEqualityComparer(KeyGetter keyGetter) : _keyGetter(std::move(keyGetter)) {}

    bool Equals(const auto& x, const auto& y) const { return std::invoke(_keyGetter, x) == std::invoke(_keyGetter, y); }
    std::size_t GetHashCode(const auto& object) const {
        const auto& key = std::invoke(_keyGetter, object);
        return std::hash<std::decay_t<decltype(key)>>{}(key);
    }

    bool operator()(const auto& x, const auto& y) const { return Equals(x, y); }
    std::size_t operator()(const auto& object) const { return GetHashCode(object); }

private:
    KeyGetter _keyGetter;
};
