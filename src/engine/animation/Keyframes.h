#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/reflection/Type.h"
#include "engine/core/tween/Ease.h"

// Up to four numbers over time. Written as keys between bars: "0 0 20 | 0.4: 0 0 160 OutBack | #ff0". A key may start
// with its time in seconds and end with the ease that leads to it. One number stands for all four.
class Keyframes {
public:
    bool Empty() const { return _keys.empty(); }
    // The latest time that is written out.
    float LastTime() const;

    // Spreads the keys without a time evenly, and lets a loop return to its first key. Throws DataError.
    void Settle(float length, bool loops, Ease defaultEase);
    void Multiply(Vector4 factors);
    Vector4 At(float time) const;

    Scalar ToScalar() const { return _text; }
    static Keyframes FromScalar(const Scalar& text);

private:
    struct Key {
        std::optional<float> time;
        std::optional<Ease> ease;
        Vector4 value;
    };
    static Key ParseKey(std::string_view text);

    std::string _text;
    std::vector<Key> _keys;
};
