#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"

class Button;
class Text;

namespace Helvanta::TesterGUI {

// A titled container that a tap on its title opens and closes. Its value is true while it is open.
class Foldout : public Component {
    REFLECTED(Foldout);

    bool Value() const { return _expanded; }
    void SetValue(bool expanded);
    void SetValueWithoutNotify(bool expanded);
    std::string Title() const;
    void SetTitle(const std::string& title);
    // Where the children go.
    SceneObject& Content() const { return *_content; }
    Event<bool>& OnValueChanged() { return _onValueChanged; }

private:
    void Awake() override;
    void Show();

    Ref<Button> _header;
    Ref<Text> _title;
    Ref<Text> _arrow;
    Ref<SceneObject> _content;
    bool _expanded = false;
    Event<bool> _onValueChanged;
};

// A choice among texts: a tap on it opens the list below it, a tap on a choice picks it and closes the list.
class Dropdown : public Component {
    REFLECTED(Dropdown);

    const std::string& Value() const { return _value; }
    void SetValue(const std::string& value);
    void SetChoices(std::vector<std::string> choices);
    const std::vector<std::string>& Choices() const { return _choices; }
    void SetLabel(const std::string& label);
    bool IsOpen() const;
    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }

private:
    void Awake() override;
    void ShowValue();

    Ref<Button> _button;
    Ref<Text> _label;
    Ref<Text> _shown;
    Ref<SceneObject> _list;
    // Cloned once per choice.
    Ref<Button> _choice;
    std::string _caption;
    std::string _value;
    std::vector<std::string> _choices;
    Event<const std::string&> _onValueChanged;
};

}  // namespace Helvanta::TesterGUI
