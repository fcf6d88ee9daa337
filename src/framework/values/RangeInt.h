#pragma once

#include "engine/core/Object.h"

// Two whole numbers from configuration, such as the bounds of a random reward.
struct RangeInt {
    REFLECTED_RECORD(RangeInt);

    int Length() const { return end - start; }
    void SetLength(int length) { end = start + length; }
    bool operator==(const RangeInt&) const = default;

    int start = 0;
    int end = 0;
};
