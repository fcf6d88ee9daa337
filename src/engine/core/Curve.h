#pragma once

#include <vector>

#include "engine/core/reflection/Type.h"

// A value over time, as cubic pieces between keys. It holds its first and last value outside them; without keys it is
// 0. In content, keys are separated by commas: "0 0, 0.2 1, 1 0". A key is "time value" (straight towards its
// neighbours), "time value slope" or "time value inSlope outSlope". A single number is a constant.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;

        bool operator==(const Key&) const = default;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    Curve(std::initializer_list<Key> keys) : Curve(std::vector(keys)) {}

    static Curve Constant(float value);
    static Curve Linear(float startTime = 0, float startValue = 0, float endTime = 1, float endValue = 1);
    static Curve EaseInOut(float startTime = 0, float startValue = 0, float endTime = 1, float endValue = 1);

    float Evaluate(float time) const;

    // In order of time.
    const std::vector<Key>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float EndTime() const { return Empty() ? 0 : _keys.back().time; }

    Scalar ToScalar() const;
    static Curve FromScalar(const Scalar& scalar);

    bool operator==(const Curve&) const = default;

private:
    std::vector<Key> _keys;
};
