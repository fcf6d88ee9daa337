/*
 * Draws a manager's card from a ManagerViewData, with a bar for the cards gathered towards the
 * next upgrade. Show is the way in: it passes the data to the icons, the background and the texts,
 * then switches the parts that hang on the level. A template may lack any part of the face, so
 * each is tested before use, by Put where setting a sprite or a text is all there is to do.
 */
#include "windows/managers/ManagerFace.h"

#include "config/IconsSettings.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagerLocaleExtensions.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Slider.h"
#include "ui/localization/Localize.h"
#include "ui/rewards/CardReward.h"

namespace {

// Skips a missing image only. An empty sprite is set like any other, which is how the callers
// clear a picture left from another manager.
void Put(const Ref<Image>& image, const Sprite& sprite) {
    if (image) image->SetSprite(sprite);
}

void Put(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

DESCRIBE(ProgressBar) {
    type.Base<Component>()
        .Field("cardsSlider", &ProgressBar::_cardsSlider)
        .Field("sliderFill", &ProgressBar::_sliderFill)
        .Field("cardsLabel", &ProgressBar::_cardsLabel)
        .Field("sliderFull", &ProgressBar::_sliderFull)
        .Field("sliderNotFull", &ProgressBar::_sliderNotFull);
}

// The bar counts as full from current equal to max, so 12 of 10 has the full tone and reads 12/10.
// The maximum is set before the value, so that the value meets its own range and not the last
// one's.
void ProgressBar::Set(int max, int current) {
    _sliderFill->SetTone(current < max ? _sliderNotFull : _sliderFull);
    _cardsSlider->SetMaxValue(static_cast<float>(max));
    _cardsSlider->SetValue(static_cast<float>(current));
    _cardsLabel->SetText(fmt::format("{}/{}", current, max));
}

DESCRIBE(ManagerFace) {
    type.Base<Component>()
        .Field("avatar", &ManagerFace::_avatar)
        .Field("bonusIcon", &ManagerFace::_bonusIcon)
        .Field("typeIcon", &ManagerFace::_typeIcon)
        .Field("factoryIcon", &ManagerFace::_factoryIcon)
        .Field("cardIcon", &ManagerFace::_cardIcon)
        .Field("frame", &ManagerFace::_frame)
        .Field("toned", &ManagerFace::_toned)
        .Field("tinted", &ManagerFace::_tinted)
        .Field("background", &ManagerFace::_background)
        .Field("pattern", &ManagerFace::_pattern)
        .Field("name", &ManagerFace::_name)
        .Field("scope", &ManagerFace::_scope)
        .Field("description", &ManagerFace::_description)
        .Field("rarity", &ManagerFace::_rarity)
        .Field("level", &ManagerFace::_level)
        .Field("levelObject", &ManagerFace::_levelObject)
        .Field("progressBar", &ManagerFace::_progressBar)
        .Field("upgradeArrow", &ManagerFace::_upgradeArrow);
}

void ManagerFace::Show(const ManagerViewData& manager) {
    ShowIcons(manager);
    ShowBackground(manager);
    ShowTexts(manager);
    if (_levelObject) _levelObject->SetActive(manager.Level > 0);
    if (_progressBar) {
        _progressBar->Node().SetActive(manager.Level < manager.MaxLevel);
        // The pair holds the cards gathered first and those needed second, the reverse of Set's
        // order: (3, 10) reads 3/10. It is set even while the bar is hidden at the top level.
        _progressBar->Set(manager.CardsForUpgrade.second, manager.CardsForUpgrade.first);
    }
    // Level 0 is ruled out before CanBePromoted is asked, so there neither the level nor the arrow
    // shows.
    if (_upgradeArrow) _upgradeArrow->Node().SetActive(manager.Level > 0 && manager.CanBePromoted());
}

// A manager of one element shows its type and its factory, each in its own place. For a wider
// scope the type icon moves to the factory's place, and its own is cleared.
void ManagerFace::ShowIcons(const ManagerViewData& manager) {
    const bool ofOneElement = manager.ID.ElementId.IsAssemblyScope();
    Put(_avatar, manager.Avatar);
    Put(_bonusIcon, manager.BonusIconSprite);
    Put(_cardIcon, manager.CardIconSprite);
    Put(_typeIcon, ofOneElement ? manager.TypeIconSprite : Sprite());
    Put(_factoryIcon, ofOneElement ? manager.FactoryIconSprite : manager.TypeIconSprite);
}

void ManagerFace::ShowBackground(const ManagerViewData& manager) {
    const ManagerRarity rarity = manager.ManagerConfig->Rarity;
    const IconsSettings& icons = *AssemblyCompanySettings::Of(manager.ID.Company()).Icons;
    Put(_frame, manager.Level > 0 ? manager.StatsFrameSprite : manager.NormalFrameSprite);
    if (_toned) _toned->SetTone(RarityTone(rarity));
    // Only the colour follows the rarity. The alpha is read back from the image, so the template's
    // translucency survives repeated calls.
    if (_tinted) _tinted->SetColor(manager.RarityColor.WithAlpha(_tinted->GetColor().a));
    // A rarity without an entry leaves the background as it is.
    if (const auto* entry = icons.GetResourceIconEntry(rarity)) Put(_background, entry->Background);
    const bool plain = rarity == ManagerRarity::Common || rarity == ManagerRarity::None;
    // Common and None get an empty sprite, which removes the pattern of a rarer manager shown here
    // before.
    Put(_pattern, plain ? Sprite() : icons.GetManagerBonusVisuals(manager.ID.BonusType).BackgroundPattern);
}

void ManagerFace::ShowTexts(const ManagerViewData& manager) {
    Put(_name, manager.ManagerConfig->Name);
    Put(_level, std::to_string(manager.DisplayedLevel));
    // Tested here and not through Put, whose argument would be built even for a missing label.
    if (_scope) _scope->SetText(manager.ID.GetLocalizedScope());
    if (_description) _description->SetText(ManagerLocaleExtensions::GetDetailedDescription(manager.ID));
    if (_rarity) {
        // The key comes from the enumerator's name in lower case, as manager_rarity_common for
        // Common, so a new or renamed rarity needs a text under its new key.
        _rarity->SetText(
            Localize::Text("manager_rarity_" + Strings::ToLower(Enum::Name(manager.ManagerConfig->Rarity))));
        _rarity->SetColor(manager.RarityColor);
    }
}
