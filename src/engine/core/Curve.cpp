/*
 * Evaluates curves made of cubic Hermite pieces and converts them to and from text. The
 * constructor sorts the keys by time, and Evaluate depends on that order for its binary search.
 * FromScalar works out the slopes a text leaves out, while ToScalar writes every slope, so reading
 * its text back derives none anew.
 */
#include "engine/core/Curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace {

float Slope(const Curve::Key& from, const Curve::Key& to) {
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

}  // namespace

// Keys of equal time keep their given order, which decides the values on either side of a jump.
Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) { std::ranges::stable_sort(_keys, {}, &Key::time); }

// Made of two keys, so EndTime is 1 here and not 0.
Curve Curve::Constant(float value) { return Linear(0, value, 1, value); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // Both slopes stay 0, which makes the piece start and end flat.
    return {{startTime, startValue}, {endTime, endValue}};
}

float Curve::Evaluate(float time) const {
    if (Empty()) return 0;
    // The first key strictly later than the time, so the span below is never 0, and of several
    // keys at that very time the last one counts.
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
    if (next == _keys.begin()) return next->value;
    if (next == _keys.end()) return _keys.back().value;

    const Key& from = *std::prev(next);
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    // From 0 to 1 with both slopes 1, t = 0.25 gives 0.15625 + 0.09375 = 0.25, a straight line.
    return from.value + (next->value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - next->inTangent * t);
}

Scalar Curve::ToScalar() const {
    std::string text;
    for (const Key& key : _keys) {
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {} {} {}", key.time, key.value, key.inTangent, key.outTangent);
    }
    return text;
}

Curve Curve::FromScalar(const Scalar& scalar) {
    std::vector<std::vector<float>> rows;
    std::istringstream text(ScalarToText(scalar));
    for (std::string row; std::getline(text, row, ',');) rows.push_back(ScalarToNumbers(row));
    if (rows.size() == 1 && rows[0].size() == 1) return Constant(rows[0][0]);

    std::vector<Key> keys;
    for (const std::vector<float>& row : rows) {
        if (row.size() < 2 || row.size() > 4) throw DataError("a curve's key is a time, a value and up to two slopes");
        if (!keys.empty() && row[0] < keys.back().time) throw DataError("a curve's keys must be in order of time");
        keys.push_back(row.size() == 2 ? Key{row[0], row[1]} : Key{row[0], row[1], row[2], row.back()});
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const float slope = Slope(keys[i - 1], keys[i]);
        // For "0 0, 0.2 1, 1 0" the slopes are 5 and -1.25, so the middle key arrives with 5 and
        // leaves with -1.25. Slopes given in the text stay.
        if (rows[i - 1].size() == 2) keys[i - 1].outTangent = slope;
        if (rows[i].size() == 2) keys[i].inTangent = slope;
    }
    return Curve(std::move(keys));
}
