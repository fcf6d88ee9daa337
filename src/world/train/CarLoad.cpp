/*
 * Works out each container's look from the train's load alone, without keeping state.
 */
#include "world/train/CarLoad.h"

#include "engine/core/Math.h"

namespace {
// Drops the whole vehicles: 2.4 gives about 0.4.
float Fraction(float value) { return value - std::trunc(value); }
}  // namespace

// With a load of 2.4, cars 0 and 1 are full, car 2 is at 0.4 and car 3 is hidden.
CarLoad CarLoad::WhileLoading(int car, float load) {
    const int filling = Math::TruncateToInt(load);
    if (load == 0 || car > filling) return {};
    return car < filling ? CarLoad{Look::Full} : CarLoad{Look::Loading, Math::Clamp01(Fraction(load))};
}

// Arriving with 2.5 and now at 1.2, the train has lost 1.3: car 0 is hidden, car 1 is emptying
// with 0.7 left, and car 2 still waits with its 0.5. Once the last car is the one emptying, the
// remaining load is its own fill.
CarLoad CarLoad::WhileUnloading(int car, float load, float loadOnArrival) {
    const int emptying = Math::TruncateToInt(loadOnArrival - load);
    const int last = Math::TruncateToInt(loadOnArrival);
    if (load == 0 || car < emptying || car > last) return {};
    if (car == emptying) return {Look::Unloading, Fraction(car == last ? load : load - Fraction(loadOnArrival))};
    return car == last ? CarLoad{Look::Loading, Fraction(loadOnArrival)} : CarLoad{Look::Full};
}
