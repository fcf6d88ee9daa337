#pragma once

#include <functional>
#include <string>

namespace Helvanta::TesterGUI {

// A tester's own choice, kept on the device as text under "TesterGuiPrefs_" + key and written the moment it
// changes. Read once when opened: two parameters on one key see each other's writes only when opened again.
template <class T>
class PrefsParam {
public:
    static constexpr std::string_view Prefix = "TesterGuiPrefs_";

    explicit PrefsParam(std::string key, T defaultValue = T());

    const T& Value() const { return _lastValue; }
    // Equal values write nothing and call nothing.
    void SetValue(const T& value);
    bool HasValue() const;
    void SaveValue(const T& value);

    static std::string GetKey(std::string_view key) { return std::string(Prefix) + std::string(key); }

    // After a changed value was saved.
    std::function<void()> onChanged;

private:
    std::string _key;
    T _lastValue;
};

using BoolParam = PrefsParam<bool>;
using FloatParam = PrefsParam<float>;
using StringParam = PrefsParam<std::string>;

extern template class PrefsParam<bool>;
extern template class PrefsParam<float>;
extern template class PrefsParam<std::string>;

}  // namespace Helvanta::TesterGUI
