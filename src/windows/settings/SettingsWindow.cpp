/*
 * Routes values and callbacks to the rows of the settings window by their SettingType. The rows
 * come from _settingsWindowElements, a described field, and one lookup serves both values and
 * callbacks. A type that has no row is passed over quietly, so callers need not know which rows a
 * template holds.
 */
#include "windows/settings/SettingsWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

DESCRIBE(SettingsWindow) {
    type.Base<UIWindow>()
        .Field("currentLanguageLabel", &SettingsWindow::_currentLanguageLabel)
        .Field("closeButton", &SettingsWindow::_closeButton)
        .Field("settingsWindowElements", &SettingsWindow::_settingsWindowElements);
}

void SettingsWindow::SetLanguageLabel(std::string_view languageName) { _currentLanguageLabel->SetText(languageName); }

void SettingsWindow::SetDisplayedSettings(const std::vector<SettingType>& settings) {
    // Rows whose type is not listed are hidden, so an empty list hides them all. A type listed
    // twice counts as once.
    for (const auto& [type, element] : _settingsWindowElements)
        element->Node().SetActive(std::ranges::count(settings, type) > 0);
}

void SettingsWindow::SetDisplayedValue(SettingType type, SettingValue value, bool animate) {
    if (const Ref<SettingsWindowElement> element = GetWindowElementForSettingType(type))
        element->SetDisplayedValue(std::move(value), animate);
}

void SettingsWindow::SetSettingCallback(SettingType type, std::function<void(const SettingValue&)> callback) {
    const Ref<SettingsWindowElement> element = GetWindowElementForSettingType(type);
    if (!element) return;
    // The callback given here must not be empty: wrapped in this lambda it gets past the row's own
    // check, and calling it would throw std::bad_function_call.
    element->SetCallback([this, callback = std::move(callback)](const SettingValue& value) {
        // Already true when the callback runs. It records that a row reported, not that the value
        // differs: choosing the selected dropdown option again sets it too.
        AnyChangesDetected = true;
        callback(value);
    });
}

Ref<SettingsWindowElement> SettingsWindow::GetWindowElementForSettingType(SettingType type) const {
    const auto found = _settingsWindowElements.find(type);
    // Null stands for a type without a row, so callers check the result before use.
    return found == _settingsWindowElements.end() ? nullptr : found->second;
}
