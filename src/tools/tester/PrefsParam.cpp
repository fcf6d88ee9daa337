/*
 * Turns bool, float and string values into text and back, and keeps them in the engine's key-value
 * store. The constructor reads the key once; from then on Value answers from memory, while
 * SetValue compares, saves and then notifies. The template bodies live here, so another type needs
 * its own instantiation at the end.
 */
#include "tools/tester/PrefsParam.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/storage/KeyValueStore.h"

namespace Helvanta::TesterGUI {

namespace {

KeyValueStore& Store() { return Engine::Get<KeyValueStore>(); }

// The same text whatever the device's locale.
std::string ToText(bool value) { return value ? "True" : "False"; }
// fmt writes the shortest text that reads back as the same float, such as "0.1".
std::string ToText(float value) { return fmt::format("{}", value); }
std::string ToText(const std::string& value) { return value; }

void FromText(const std::string& text, bool& value) {
    std::string lower = text;
    // The unsigned char parameter matters: std::tolower is undefined for negative characters.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "true" && lower != "false")
        throw std::invalid_argument("String was not recognized as a valid Boolean.");
    value = lower == "true";
}
void FromText(const std::string& text, float& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use: "12abc" gives 12 without an
    // error, and the comparison with the text's end rejects it.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("Input string was not in a correct format.");
}
void FromText(const std::string& text, std::string& value) { value = text; }

}  // namespace

template <class T>
PrefsParam<T>::PrefsParam(std::string key, T defaultValue) : _key(GetKey(key)), _lastValue(std::move(defaultValue)) {
    if (!Store().HasKey(_key)) return;
    const std::string stored = Store().GetString(_key);
    try {
        T value;
        // Parsed into a local, so that a failure leaves the default in _lastValue.
        FromText(stored, value);
        _lastValue = std::move(value);
    } catch (const std::exception& error) {
        EngineLog::Error(
            fmt::format("[TesterGUI:PrefsParam] Failed to parse stored value for key {}={} with exception "
                        "'{}'. This issue should be transient - will dissapear when new values are "
                        "serialized",
                        _key, stored, error.what()));
    }
}

template <class T>
void PrefsParam<T>::SetValue(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        // While the last value is empty, setting an empty string again still saves and calls
        // onChanged.
        if (!_lastValue.empty() && _lastValue == value) return;
    } else {
        if (_lastValue == value) return;
    }
    SaveValue(value);
    // Runs after the save, so a handler that opens the same key finds the new value.
    if (onChanged) onChanged();
}

template <class T>
bool PrefsParam<T>::HasValue() const {
    return Store().HasKey(_key);
}

template <class T>
void PrefsParam<T>::SaveValue(const T& value) {
    _lastValue = value;
    Store().SetString(_key, ToText(value));
    std::ignore = Store().Flush();
}

template class PrefsParam<bool>;
template class PrefsParam<float>;
template class PrefsParam<std::string>;

}  // namespace Helvanta::TesterGUI
