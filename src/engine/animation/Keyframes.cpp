/*
 * Turns text such as "0 | 0.4: 10 OutBack" into keys and blends between them. FromScalar splits
 * and parses, leaving times and eases empty where none are written. Settle must then fill these in
 * before At may be called, since At reads them unchecked. The text is kept as it was read, so
 * ToScalar shows nothing of what Settle or Multiply changed.
 */
#include "engine/animation/Keyframes.h"

#include "engine/core/Strings.h"

namespace {

Vector4 ParseValue(const std::string& text) {
    if (text == "true" || text == "false") return Vector4(text == "true");
    if (const auto color = text.starts_with('#') ? Color::Parse(text) : std::nullopt) return color->ToVector();
    const std::vector<float> numbers = ScalarToNumbers(text);
    if (numbers.empty() || numbers.size() > 4) throw DataError("a key has one to four numbers, found \"" + text + "\"");
    // One number fills all four places, while "1 2" becomes 1 2 0 0. The count is checked first
    // because the copy writes straight into the vector's four floats.
    Vector4 value(numbers.size() == 1 ? numbers[0] : 0);
    std::ranges::copy(numbers, &value.x);
    return value;
}

}  // namespace

float Keyframes::LastTime() const {
    float last = 0;
    for (const Key& key : _keys) last = std::max(last, key.time.value_or(0));
    return last;
}

void Keyframes::Settle(float length, bool loops, Ease defaultEase) {
    if (_keys.empty()) return;
    if (!_keys.front().time) _keys.front().time = 0;
    // Must come before the last key gets its time: an untimed last key counts as 0 here, so the
    // loop still gains a closing key.
    if (loops && _keys.back().time.value_or(0) < length) _keys.push_back({length, _keys[0].ease, _keys[0].value});
    if (!_keys.back().time) _keys.back().time = length;

    for (auto key = _keys.begin() + 1; key != _keys.end(); ++key) {
        const float before = *key[-1].time;
        const auto timed = std::find_if(key, _keys.end(), [](const Key& each) { return each.time.has_value(); });
        if (*timed->time < before || *timed->time > length)
            throw DataError("the keys' times must rise, up to the clip's length");
        // Shares the gap up to the next timed key: for three untimed keys, length 1 and no loop,
        // the middle one gets 0 + (1 - 0) / 2 = 0.5. The last key has a time by now, so the search
        // always finds one.
        if (!key->time) key->time = before + (*timed->time - before) / static_cast<float>(timed - key + 1);
        if (!key->ease) key->ease = defaultEase;
    }
}

void Keyframes::Multiply(Vector4 factors) {
    for (Key& key : _keys) key.value *= factors;
}

// Needs at least one key. Outside the keys' times the nearest end's value holds. Of two keys at
// the same time the later one wins, which makes a jump and keeps the divisor below above zero.
Vector4 Keyframes::At(float time) const {
    const Key* to = _keys.data();
    const Key* const last = to + _keys.size() - 1;
    if (time < *to->time) return to->value;
    if (time >= *last->time) return last->value;
    while (*to->time <= time) ++to;

    const Key& from = to[-1];
    const float t = Eased(*to->ease, (time - *from.time) / (*to->time - *from.time));
    const Vector4 &a = from.value, &b = to->value;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Keyframes Keyframes::FromScalar(const Scalar& text) {
    Keyframes frames;
    frames._text = ScalarToText(text);
    for (const std::string& key : Strings::Split(frames._text, '|'))
        frames._keys.push_back(ParseKey(Strings::Trim(key)));
    return frames;
}

Keyframes::Key Keyframes::ParseKey(std::string_view text) {
    Key key;
    if (const std::size_t colon = text.find(':'); colon != text.npos) {
        key.time = static_cast<float>(ScalarToReal(std::string(Strings::Trim(text.substr(0, colon)))));
        text.remove_prefix(colon + 1);
    }
    // Only a last word with a capital is tried as an ease. If it names none, it stays in the text
    // for ParseValue.
    if (const std::size_t blank = text.rfind(' ');
        blank != text.npos && text[blank + 1] >= 'A' && text[blank + 1] <= 'Z') {
        key.ease = Enum::Parse<Ease>(text.substr(blank + 1));
        if (key.ease) text = text.substr(0, blank);
    }
    key.value = ParseValue(std::string(Strings::Trim(text)));
    return key;
}
