/*
 * Shows one figure with its icon, title, current value and gain, and colours the current value
 * while a bonus is active.
 */
#include "windows/production/panel/UpgradeStat.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/localization/LocalizedLabel.h"

DESCRIBE(UpgradeStat) {
    type.Base<Component>()
        .Field("roundNegativeIncrementValues", &UpgradeStat::_roundNegativeIncrementValues)
        .Field("Image", &UpgradeStat::_image)
        .Field("TitleLabel", &UpgradeStat::_titleLabel)
        .Field("CurrentValueLabel", &UpgradeStat::_currentValueLabel)
        .Field("IncrementValueLabel", &UpgradeStat::_incrementValueLabel)
        .Field("bonusActiveFontColor", &UpgradeStat::_bonusActiveFontColor)
        .Field("defaultFontColor", &UpgradeStat::_defaultFontColor);
}

void UpgradeStat::SetIcon(Sprite sprite) { _image->SetSprite(std::move(sprite)); }

void UpgradeStat::SetTitle(std::string_view key) { _titleLabel->SetText(key); }

void UpgradeStat::SetCurrentValue(std::string_view text) { _currentValueLabel->SetText(text); }

// The text arrives already formatted, so a loss is recognised by a minus sign anywhere in it. With
// the rounding flag set, "-3" becomes an empty label while "+5" stays; in developer mode "-3" is
// shown too. Writing the empty text also clears the previous gain.
void UpgradeStat::SetIncrementValue(std::string_view text) {
    const bool isLoss = text.find('-') != std::string_view::npos;
    const bool hidden = isLoss && _roundNegativeIncrementValues && !CommonCheatsScript::DeveloperMode();
    _incrementValueLabel->SetText(hidden ? "" : text);
}

void UpgradeStat::SetBonusActive(bool active) {
    // Only the current value changes colour; the gain keeps its own.
    _currentValueLabel->SetColor(active ? _bonusActiveFontColor : _defaultFontColor);
}
