/*
 * Two panel controls: a container that opens and closes, and a list from which one text is picked.
 * Awake subscribes to the taps, and taps as well as callers change the value through SetValue,
 * which stores it, redraws and then notifies listeners. The display code tests its references to
 * child pieces first, so a piece left unset loses its part of the display and the value still
 * works.
 */
#include "tools/tester/elements/Foldout.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace Helvanta::TesterGUI {

DESCRIBE(Foldout) {
    type.Base<Component>()
        .Field("header", &Foldout::_header)
        .Field("title", &Foldout::_title)
        .Field("arrow", &Foldout::_arrow)
        .Field("content", &Foldout::_content)
        .Field("expanded", &Foldout::_expanded);
}

// An unchanged value stops here. _expanded is stored before listeners run, so a listener that sets
// the same value again causes no loop.
void Foldout::SetValue(bool expanded) {
    if (expanded == _expanded) return;
    SetValueWithoutNotify(expanded);
    _onValueChanged(expanded);
}

void Foldout::SetValueWithoutNotify(bool expanded) {
    _expanded = expanded;
    Show();
}

std::string Foldout::Title() const { return _title ? std::string(_title->GetText()) : std::string(); }
void Foldout::SetTitle(const std::string& title) {
    if (_title) _title->SetText(title);
}

void Foldout::Awake() {
    if (_header) Keep(_header->OnClick().Subscribe([this] { SetValue(!_expanded); }));
    Show();
}

void Foldout::Show() {
    if (_content) _content->SetActive(_expanded);
    if (_arrow) _arrow->SetText(_expanded ? "v" : ">");
}

DESCRIBE(Dropdown) {
    type.Base<Component>()
        .Field("button", &Dropdown::_button)
        .Field("label", &Dropdown::_label)
        .Field("shown", &Dropdown::_shown)
        .Field("list", &Dropdown::_list)
        .Field("choice", &Dropdown::_choice);
}

void Dropdown::SetValue(const std::string& value) {
    // Comes before the equality test, so picking the choice already shown still closes the list,
    // though no listener is called.
    if (_list) _list->SetActive(false);
    if (value == _value) return;
    _value = value;
    ShowValue();
    _onValueChanged(_value);
}

void Dropdown::SetChoices(std::vector<std::string> choices) {
    _choices = std::move(choices);
    if (!_list || !_choice) return;
    for (const Ref<SceneObject>& child : _list->Children()) {
        // The template may itself lie in the list. It has to survive, because the loop below and
        // later calls clone it.
        if (child != &_choice->Node()) child->Destroy();
    }
    for (const std::string& choice : _choices) {
        const Ref<Button> button = Instantiate(_choice, _list);
        button->Node().SetActive(true);
        if (const Ref<Text> text = button->Node().GetComponentInChildren<Text>()) text->SetText(choice);
        // The text is captured by value, since a later call replaces _choices.
        Keep(button->OnClick().Subscribe([this, choice] { SetValue(choice); }));
    }
}

void Dropdown::SetLabel(const std::string& label) {
    if (_label) _label->SetText(label);
}

bool Dropdown::IsOpen() const { return _list && _list->ActiveSelf(); }

void Dropdown::Awake() {
    if (_choice) _choice->Node().SetActive(false);
    if (_list) _list->SetActive(false);
    if (_button)
        Keep(_button->OnClick().Subscribe([this] {
            if (_list) _list->SetActive(!_list->ActiveSelf());
        }));
    ShowValue();
}

void Dropdown::ShowValue() {
    if (_shown) _shown->SetText(_value + "  v");
}

}  // namespace Helvanta::TesterGUI
