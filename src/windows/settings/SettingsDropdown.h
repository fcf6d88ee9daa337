/*
 * Declares a settings row that works as a dropdown, and the button that stands for one of its
 * options. The choices and the selection live in the base class's _value; the row itself adds the
 * open state.
 */
#pragma once

#include "ui/widgets/ModelBindedList.h"
#include "windows/settings/SettingsElements.h"

class Mask;

class SettingsDropdownButton : public Component {
    REFLECTED(SettingsDropdownButton);

    void SetLabel(std::string_view labelLocKey);
    void SetCallback(std::function<void()> action);

private:
    Ref<Button> _button;
    Ref<LocalizedLabel> _label;
    Subscription _click;
};

// A row that shows the chosen option alone until it is tapped, and then all of them.
class SettingsDropdown : public SettingsWindowElement {
    REFLECTED(SettingsDropdown);

private:
    void Awake() override;
    // Closes the list at once, whatever `animate` says.
    void Show(bool animate) override;
    void OnOption(const std::string& key);
    void SetOpen(bool open);

    Ref<SceneObject> _listElementsParent;
    Template<SettingsDropdownButton> _optionTemplate;
    Ref<Button> _hideListButton;
    Ref<Mask> _mask;
    ModelBindedList<std::string, SettingsDropdownButton> _options;
    bool _isOpen = false;
};
