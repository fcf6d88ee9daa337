/*
 * Edits a line of text while its object is the event system's selected one. Update compares the
 * focus with _editing, the state of the frame before: with focus it reads keys, and in the first
 * frame without it reports the end of the edit. New text passes through SetTextWithoutNotify,
 * which cuts it to the limit and refreshes label and placeholder. Going to rest ends an edit at
 * once, without waiting for Update.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/pointer/EventSystem.h"

DESCRIBE(InputField) {
    type.Base<Selectable>()
        .Field("text", &InputField::_text)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("label", &InputField::_label)
        .Field("placeholder", &InputField::_placeholder)
        .Field("caret", &InputField::_caret);
}

void InputField::SetText(std::string text) {
    // The comparison comes after the cut, so typing at the limit reports nothing: with a limit of
    // 3, "abcd" set over "abc" stays "abc".
    const std::string before = _text;
    SetTextWithoutNotify(std::move(text));
    // A copy, because a listener may filter the text and set it again.
    if (_text != before) _onValueChanged(std::string(_text));
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = _characterLimit > 0 ? std::string(Strings::Truncate(text, _characterLimit)) : std::move(text);
    ShowText();
}

bool InputField::IsFocused() const {
    return Engine::Get<EventSystem>().SelectedObject() == &Node() && IsInteractable();
}

void InputField::Focus() { Engine::Get<EventSystem>().SetSelectedObject(&Node()); }

// Clears the selection only if it is this field's own. Find and the null check let OnDisable come
// here when there is no event system.
void InputField::Unfocus() {
    auto* events = Engine::Find<EventSystem>();
    if (events && events->SelectedObject() == &Node()) events->SetSelectedObject(nullptr);
}

void InputField::Awake() {
    Selectable::Awake();
    SetSinks(false);
    // What the player types must appear letter by letter, not be read as markup.
    _label->SetRichText(false);
    ShowText();
    PlaceCaret();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void InputField::Update() {
    // A canvas above may be switched off while the field is still selected; it must not go on
    // taking keys unseen.
    if (IsFocused() && !IsShown()) Unfocus();
    // The exchange yields the previous state, so an end is reported once: true then false raises
    // the event, false then false returns early.
    const bool wasEditing = std::exchange(_editing, IsFocused());
    if (!_editing && !wasEditing) return;
    PlaceCaret();
    _editing ? ReadKeys() : _onEndEdit(std::string(_text));
}

void InputField::OnRestingChanged() {
    if (!Resting()) return;
    Unfocus();
    // Clearing _editing here also keeps a later Update from reporting the same end again.
    if (!std::exchange(_editing, false)) return;
    PlaceCaret();
    _onEndEdit(std::string(_text));
}

bool InputField::IsShown() const {
    for (const SceneObject* object = &Node(); object; object = object->RawParent()) {
        const auto* canvas = Canvas::On(*object);
        if (canvas && !canvas->Enabled()) return false;
    }
    return true;
}

void InputField::ReadKeys() {
    const bool erases = Input::KeyRepeated(KeyCode::Backspace) && !_text.empty();
    if (erases || !Input::TypedText().empty()) {
        // Erasing comes before this frame's typed text: "abc" with Backspace and "d" becomes
        // "abd". Both go into one SetText, so listeners hear of one change.
        SetText(std::string(Strings::Truncate(_text, Strings::Length(_text) - (erases ? 1 : 0))) + Input::TypedText());
    }
    if (Input::KeyDown(KeyCode::Return)) {
        // Focus is given up before the listeners run, so one of them may focus the field again.
        // The end of the edit is not reported here but once the lost focus is noticed.
        Unfocus();
        _onSubmit(std::string(_text));
    }
}

void InputField::ShowText() {
    _label->SetText(_text);
    if (_placeholder) _placeholder->SetActive(_text.empty());
}

// The caret hangs in the label's rectangle, behind the last letter. On an empty line whose hint stands in the middle,
// it stands before the hint's first letter rather than in the hint's middle.
void InputField::PlaceCaret() {
    if (!_caret) return;
    // Visible for the first 0.6 of every second, by unscaled time.
    _caret->Node().SetActive(_editing && std::fmod(Time::UnscaledTime(), 1.0) < 0.6);
    if (!_editing) return;
    const float room = _label->GetRectTransform().Width();
    const bool centred = _label->Style().align == TextAlign::Center;
    const Ref<Text> hint = _text.empty() && _placeholder ? _placeholder->GetComponent<Text>() : Ref<Text>();
    constexpr float HintGap = 8;
    if (centred && hint) {
        // In a room of 300 with a hint 100 wide, the caret stands at (300 - 100) / 2 - 8 = 92. A
        // hint that fills the room would give -8, which is raised to 0.
        _caret->SetAnchoredPosition({std::max(0.0f, (room - std::min(hint->PreferredWidth(), room)) / 2 - HintGap), 0});
        return;
    }
    // Text wider than the room leaves the caret at the room's right edge. Centred text 100 wide in
    // a room of 300 ends at (300 + 100) / 2 = 200.
    const float written = std::min(_label->PreferredWidth(), room);
    _caret->SetAnchoredPosition({centred ? (room + written) / 2 : written, 0});
}
