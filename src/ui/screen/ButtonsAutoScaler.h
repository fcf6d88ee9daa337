#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class RectTransform;

// Gives some buttons one width, chosen by the longest of their captions in the language in use.
class ButtonsAutoScaler : public Component {
    REFLECTED(ButtonsAutoScaler);

    void SetButtonsScale();

private:
    void OnEnable() override;
    void OnDisable() override { _languageChanges.Dispose(); }

    std::vector<Ref<RectTransform>> _buttons;
    std::vector<std::string> _locaKeys;
    // The widths for these two numbers of characters.
    float _minScale = 0;
    float _maxScale = 0;
    int _minCharacterAmount = 0;
    int _maxCharacterAmount = 0;
    Subscription _languageChanges;
};
