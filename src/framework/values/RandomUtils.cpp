/*
 * Picks an index by walking the running sum of the weights up to a random roll.
 */
#include "framework/values/RandomUtils.h"

#include <numeric>
#include <stdexcept>

#include "engine/core/Random.h"

int RandomUtils::RandomIndexFromWeights(std::span<const float> weights) {
    if (weights.empty()) throw std::out_of_range("Nothing to pick from");
    const float roll = Random::Range(0.0f, std::accumulate(weights.begin(), weights.end(), 0.0f));
    const int last = static_cast<int>(weights.size()) - 1;
    float sum = 0;
    for (int index = 0; index < last; ++index) {
        sum += weights[index];
        if (roll <= sum) return index;
    }
    // Reached without a comparison, so rounding in the sums cannot leave a roll unanswered.
    return last;
}
