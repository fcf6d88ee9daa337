#pragma once

#include <functional>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace RandomUtils {

// An index drawn with a chance in proportion to its weight. Throws std::out_of_range when there is none.
int RandomIndexFromWeights(std::span<const float> weights);

// The same for items that know their weight: the item drawn, and its index.
template <class List, class GetWeight>
auto RandomIndexFromWeights(const List& items, GetWeight getWeight) {
    std::vector<float> weights;
    for (const auto& item : items) weights.push_back(static_cast<float>(std::invoke(getWeight, item)));
    const int index = RandomIndexFromWeights(weights);
    return std::pair(*std::next(std::begin(items), index), index);
}

}  // namespace RandomUtils
