/*
 * Counts through index vectors like an odometer, with ForEach driving an ArrayTraverse from all
 * zeros to the last position.
 */
#include "framework/extensions/ArrayExtensions.h"

#include <algorithm>

ArrayTraverse::ArrayTraverse(std::span<const int> lengths) : Position(lengths.size()) {
    for (int length : lengths) _maxLengths.push_back(length - 1);
}

bool ArrayTraverse::Step() {
    for (std::size_t dimension = 0; dimension < Position.size(); ++dimension) {
        if (Position[dimension] < _maxLengths[dimension]) {
            ++Position[dimension];
            // Only the lower dimensions restart: for lengths {2, 3}, {1, 0} steps to {0, 1}.
            std::fill_n(Position.begin(), dimension, 0);
            return true;
        }
    }
    return false;
}

void ArrayExtensions::ForEach(std::span<const int> lengths, const std::function<void(std::span<const int>)>& action) {
    // Without this, a zero length would still get one call, since the loop acts before it steps.
    if (std::ranges::any_of(lengths, [](int length) { return length <= 0; })) return;
    ArrayTraverse traverse(lengths);
    do action(traverse.Position);
    while (traverse.Step());
}
