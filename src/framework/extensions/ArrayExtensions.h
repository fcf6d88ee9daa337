#pragma once

#include <functional>
#include <span>
#include <vector>

// Steps through the index vectors of an array of any rank, the first dimension fastest.
class ArrayTraverse {
public:
    explicit ArrayTraverse(std::span<const int> lengths);

    // Moves to the next index vector; false, and no move, at the last one.
    bool Step();

    std::vector<int> Position;

private:
    std::vector<int> _maxLengths;
};

namespace ArrayExtensions {
// Calls `action` with every index vector of an array whose dimensions have these lengths.
void ForEach(std::span<const int> lengths, const std::function<void(std::span<const int>)>& action);
}  // namespace ArrayExtensions
