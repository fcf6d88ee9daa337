#pragma once

#include <string>

#include "engine/core/rx/Event.h"
#include "engine/ui/controls/Selectable.h"

class Text;

// One line of text that the player types after tapping it. Return submits; a
// tap elsewhere ends the editing, and so does its window's closing, after which
// it rests until the window opens again.
class InputField : public Selectable {
    REFLECTED(InputField);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters; 0 for no limit.
    void SetCharacterLimit(int limit) { _characterLimit = limit; }

    bool OnlyShows() const override { return true; }

    bool IsFocused() const;
    void Focus();
    void Unfocus();

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnSubmit() { return _onSubmit; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnRestingChanged() override;

private:
    bool IsShown() const;
    void ReadKeys();
    void ShowText();
    void PlaceCaret();

    std::string _text;
    int _characterLimit = 0;
    Ref<Text> _label;
    Ref<SceneObject> _placeholder;
    Ref<RectTransform> _caret;
    bool _editing = false;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onSubmit;
    Event<const std::string&> _onEndEdit;
};
