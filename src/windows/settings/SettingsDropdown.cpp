/*
 * Runs a settings row that opens into a list of option buttons. Show binds the options to the
 * DropdownData in _value and closes the list. A tap on an option goes to OnOption, which opens a
 * closed list, or else stores the choice, closes and reports it. SetOpen alone turns the open
 * state into what can be seen.
 */
#include "windows/settings/SettingsDropdown.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Mask.h"
#include "engine/ui/controls/Button.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(SettingsDropdownButton) {
    type.Base<Component>()
        .Field("button", &SettingsDropdownButton::_button)
        .Field("label", &SettingsDropdownButton::_label);
}

void SettingsDropdownButton::SetLabel(std::string_view labelLocKey) { _label->SetText(labelLocKey); }
void SettingsDropdownButton::SetCallback(std::function<void()> action) {
    // The subscription has a member of its own, so a later call overwrites it instead of adding to
    // a list.
    _click = _button->OnClick().Subscribe(std::move(action));
}

DESCRIBE(SettingsDropdown) {
    type.Base<SettingsWindowElement>()
        .Field("listElementsParent", &SettingsDropdown::_listElementsParent)
        .Field("optionTemplate", &SettingsDropdown::_optionTemplate)
        .Field("hideListButton", &SettingsDropdown::_hideListButton)
        .Field("mask", &SettingsDropdown::_mask);
}

void SettingsDropdown::Awake() {
    OnClick(_hideListButton, [this] { SetOpen(false); });
}

void SettingsDropdown::Show(bool animate) {
    _options.SetModeElements(std::get<DropdownData>(_value).Content, _optionTemplate, _listElementsParent,
                             [this](const std::string& key, SettingsDropdownButton& option) {
                                 option.SetLabel(key);
                                 // The key is copied into the handler, which runs long after the
                                 // reference given to this binding call.
                                 option.SetCallback([this, key] { OnOption(key); });
                             });
    SetOpen(false);
}

void SettingsDropdown::OnOption(const std::string& key) {
    // In a closed list only the selected option is visible, so a tap on it opens the list and
    // changes nothing.
    if (!_isOpen) return SetOpen(true);
    // Stored before SetOpen, which reads it to pick the option that stays. With A selected and B
    // tapped, closing hides A, keeps B and then reports B.
    std::get<DropdownData>(_value).SelectedElement = key;
    SetOpen(false);
    Report(_value);
}

void SettingsDropdown::SetOpen(bool open) {
    _isOpen = open;
    // The mask is off while the list is open, so that options beyond the row's bounds are not
    // clipped.
    _mask->SetEnabled(!open);
    _hideListButton->Node().SetActive(open);
    _options.ForeachViewElement([&](const std::string& key, SettingsDropdownButton& option) {
        // SelectedElement has to equal one of the keys in Content, or a closed row has no option
        // left to show or tap.
        const bool selected = key == std::get<DropdownData>(_value).SelectedElement;
        option.Node().SetActive(open || selected);
        // Moved to the front of its siblings, so that the current choice heads the open list.
        if (selected) option.Node().SetAsFirstSibling();
    });
}
