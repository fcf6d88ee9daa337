#pragma once

namespace DictionaryExtensions {

// A copy of the map with only the entries whose value passes.
template <class Map, class Predicate>
Map KeepWhen(Map map, Predicate predicate) {
    erase_if(map, [&](const auto& entry) { return !predicate(entry.second); });
    return map;
}

}  // namespace DictionaryExtensions
