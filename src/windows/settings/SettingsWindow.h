/*
 * Lists the kinds of settings row and declares the window that keeps one element per kind in a
 * map. The caller picks the rows to show, pushes values into them and hangs a callback on each.
 * Values travel both ways as a SettingValue variant, so the caller has to know which type a row
 * holds.
 */
#pragma once

#include <map>

#include "ui/window/UIWindow.h"
#include "windows/settings/SettingsElements.h"

enum class SettingType {
    Sfx,
    Music,
    Notifications,
    Quality,
    BatterySaver,
    Language,
    Vibrations,
    Support,
    Account,
    AccountId,
    GameVersion,
    NotchTop,
    NotchBottom,
    GDPR,
    Restore,
    RedeemCode,
    ResetProgress,
    License
};
DESCRIBE_ENUM(SettingType, Sfx, Music, Notifications, Quality, BatterySaver, Language, Vibrations, Support, Account,
              AccountId, GameVersion, NotchTop, NotchBottom, GDPR, Restore, RedeemCode, ResetProgress, License);

// The options screen: rows by type. Whatever is asked of a row that the template lacks is ignored.
class SettingsWindow : public UIWindow {
    REFLECTED(SettingsWindow);

    void SetLanguageLabel(std::string_view languageName);
    void SetDisplayedSettings(const std::vector<SettingType>& settings);
    void SetDisplayedValue(SettingType type, SettingValue value, bool animate = false);
    template <class T>
    T GetDisplayedValue(SettingType type) const {
        // A missing row gives T(), so 0 or false may also mean that there is no such row. T must
        // be the alternative the row holds, or std::get throws.
        const Ref<SettingsWindowElement> element = GetWindowElementForSettingType(type);
        return element ? std::get<T>(element->GetDisplayedValue()) : T();
    }
    void SetSettingCallback(SettingType type, std::function<void(const SettingValue&)> callback);
    Ref<SettingsWindowElement> GetWindowElementForSettingType(SettingType type) const;

    // Set by any row's callback.
    bool AnyChangesDetected = false;

private:
    void AddListeners() override { CloseOnClick(_closeButton); }

    Ref<Text> _currentLanguageLabel;
    Ref<Button> _closeButton;
    std::map<SettingType, Ref<SettingsWindowElement>> _settingsWindowElements;
};
