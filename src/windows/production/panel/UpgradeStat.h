#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Image;
class LocalizedLabel;
class Text;

// One figure of a stage, the bar or the vault, and what the next upgrade adds to it.
class UpgradeStat : public Component {
    REFLECTED(UpgradeStat);

    void SetIcon(Sprite sprite);
    void SetTitle(std::string_view key);
    void SetCurrentValue(std::string_view text);
    void SetIncrementValue(std::string_view text);
    void SetBonusActive(bool active);

private:
    // A milestone trades speed for value; this keeps the loss from the player.
    bool _roundNegativeIncrementValues = false;
    Ref<Image> _image;
    Ref<LocalizedLabel> _titleLabel;
    Ref<Text> _currentValueLabel;
    Ref<Text> _incrementValueLabel;
    Color _bonusActiveFontColor{1, 235 / 255.f, 4 / 255.f};
    Color _defaultFontColor;
};
