/*
 * Builds one button per language and lets a tap switch the game to it. The window binds the list
 * of languages to button instances, and each button keeps a pointer to its own language. A tap
 * goes to the localization setting and then to the save system, and does not touch the highlight
 * itself. The highlight is worked out again when LanguageChangedGameEvent arrives, which each
 * button listens for on its own.
 */
#include "windows/settings/LanguageWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "ui/localization/Localize.h"

DESCRIBE(LanguageButton) {
    type.Base<Component>()
        .Field("_button", &LanguageButton::_button)
        .Field("_label", &LanguageButton::_label)
        .Field("_localizedLabel", &LanguageButton::_localizedLabel)
        .Field("_selected", &LanguageButton::_selected)
        .Field("_notSelected", &LanguageButton::_notSelected)
        .Field("_selectedFontMaterial", &LanguageButton::_selectedFontMaterial)
        .Field("_notSelectedFontMaterial", &LanguageButton::_notSelectedFontMaterial);
}

void LanguageButton::SetData(const ILanguage* language) {
    _language = language;
    _label->SetText(language->Name());
    _localizedLabel->SetText(language->TranslatedName());
    Refresh();
}

void LanguageButton::Awake() {
    Keep(_button->OnClick().Subscribe([this] { Choose(); }));
    Keep(EventsManager::AddListener<LanguageChangedGameEvent>(this, &LanguageButton::Refresh));
}

// Compares pointers and not names, so the object given to SetData has to be the very one that
// Localize returns as active.
void LanguageButton::Refresh() { SetHighlight(_language == Localize::ActiveLanguage()); }

void LanguageButton::SetHighlight(bool isHighlighted) {
    _selected->SetActive(isHighlighted);
    _notSelected->SetActive(!isHighlighted);
    const std::string& material = isHighlighted ? _selectedFontMaterial : _notSelectedFontMaterial;
    // An empty name means no swap: the label keeps the material it has.
    if (!material.empty()) _localizedLabel->SetFontMaterial(material);
}

void LanguageButton::Choose() const {
    // A tap on the language in use ends here, with neither a switch nor a save.
    if (_language == Localize::ActiveLanguage()) return;
    GameSettings::GetSetting<Localize>()->UseLanguage(_language);
    // Saved after the switch, so that the save is made with the new choice in place.
    Systems::Get<SaveSystem>()->SaveToPersistentLocation();
}

DESCRIBE(LanguageWindow) {
    type.Base<UIWindow>()
        .Field("_languageButtonPrefab", &LanguageWindow::_languageButtonPrefab)
        .Field("_languageButtonsParent", &LanguageWindow::_languageButtonsParent)
        .Field("_close", &LanguageWindow::_close);
}

void LanguageWindow::SetData(const std::vector<const ILanguage*>& languages) {
    _buttons.SetModeElements(languages, _languageButtonPrefab, _languageButtonsParent,
                             [](const ILanguage* language, LanguageButton& button) {
                                 // The node carries the language's name, which tells the instances
                                 // of the one prefab apart in the scene tree.
                                 button.Node().SetName(language->Name());
                                 button.SetData(language);
                             });
}
