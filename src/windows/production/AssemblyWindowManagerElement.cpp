/*
 * Draws one manager's card and runs the bubbles that explain it. SetManager refreshes the locked
 * look, texts and icons from the manager's data, while button handlers set up in Awake build the
 * bubble texts at the moment of the tap. The card owns its bubbles, so dropping a pointer takes
 * the bubble down. A derived card changes only how the next values are written and what the bonus
 * cloud says.
 */
#include "windows/production/AssemblyWindowManagerElement.h"

#include "config/IconsSettings.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagerLocaleExtensions.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/events/EventsManager.h"
#include "ui/localization/Localize.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/window/CurrencyIcon.h"
#include "ui/window/DialogRequests.h"

namespace {

constexpr float TooltipSeconds = 1;
// A limit for a cloud that nobody taps away; ToggleCloud treats one that has run out as closed.
constexpr float CloudSeconds = 10;

std::string ShortDescription(const ManagerId& id) {
    // A stage manager's text depends on the whole id, while that of the other managers depends on
    // the bonus type alone.
    if (id.ElementId.IsAssemblyLineType()) return ManagerLocaleExtensions::GetDetailedDescriptionShort(id);
    return Localize::Text(ManagerLocaleExtensions::GetDetailedDescriptionLocalizationKey(id.BonusType));
}

const char* BonusInfoKey(ManagerBonusType type) {
    switch (type) {
        case ManagerBonusType::Capacity: return "manager_capacity_tooltip";
        case ManagerBonusType::LoadingSpeed: return "manager_loadingspeed_tooltip";
        // Every bonus type other than the two above gets the automation text.
        default: return "manager_auto_tooltip";
    }
}

}  // namespace

DESCRIBE(AssemblyWindowManagerElement) {
    using Self = AssemblyWindowManagerElement;
    type.Base<AvailableManagerWindowElement>()
        .Field("upgradeGroup", &Self::_upgradeGroup)
        .Field("automatedLabel", &Self::_automatedLabel)
        .Field("lockShadow", &Self::_lockShadow)
        .Field("greyWhileLocked", &Self::_greyWhileLocked)
        .Field("bonusImages", &Self::_bonusImages)
        .Field("typeImage", &Self::_typeImage)
        .Field("factoryImage", &Self::_factoryImage)
        .Field("frameImage", &Self::_frameImage)
        .Field("header", &Self::_header)
        .Field("useShortDescriptionInHeader", &Self::_useShortDescriptionInHeader)
        .Field("shortDesc", &Self::_shortDesc)
        .Field("bonusLabel", &Self::_bonusLabel)
        .Field("upgradeCostLabel", &Self::_upgradeCostLabel)
        .Field("upgradeCostLabelInOneLine", &Self::_upgradeCostLabelInOneLine)
        .Field("bonusTooltipButton", &Self::_bonusTooltipButton)
        .Field("automationTooltipButton", &Self::_automationTooltipButton)
        .Field("managerBonusInfoButton", &Self::_managerBonusInfoButton)
        .Field("managerProgressInfoButton", &Self::_managerProgressInfoButton)
        .Field("_tooltip", &Self::_tooltip)
        .Field("_infoCloud", &Self::_infoCloud);
}

DESCRIBE(LurvanAssemblyWindowManagerElement) {
    // Adds the arrow's sprite name to the described fields, so it can be set apart from its
    // default in the class.
    type.Base<AssemblyWindowManagerElement>().Field("arrowSpriteName",
                                                    &LurvanAssemblyWindowManagerElement::_arrowSpriteName);
}

void AssemblyWindowManagerElement::SetManager(const ManagerViewDataPtr& manager) {
    // Compared before the base class takes the new manager. An update of the same manager, such as
    // after a promotion, leaves an open bubble standing; another manager or none closes it, since
    // its text would no longer fit.
    if (!manager || !Manager() || manager->ID != Manager()->ID) ClearClouds();
    AvailableManagerWindowElement::SetManager(manager);
    // With no manager, the widgets set below keep what they last showed.
    if (!manager) return;

    // Level 0 means that the manager has not been hired yet.
    const bool hired = manager->Level > 0;
    if (_upgradeGroup) _upgradeGroup->SetActive(true);
    if (_lockShadow) _lockShadow->SetActive(!hired);
    if (_greyWhileLocked) _greyWhileLocked->SetGrey(!hired);
    if (_automatedLabel) _automatedLabel->SetActive(manager->AutomatesLine());
    ShowTexts(*manager);
    ShowIcons(*manager);
}

void AssemblyWindowManagerElement::SetUpgradeButtonInteractive(bool interactive) {
    if (_upgradeButton) _upgradeButton->SetInteractable(interactive);
}

std::string AssemblyWindowManagerElement::BonusInfoText() const {
    // Needs a manager to have been set, as do the other bubble texts.
    const ManagerId& id = Manager()->ID;
    return Localize::Text(BonusInfoKey(id.BonusType), {{"LINE", id.GetLocalizedScope()}});
}

void AssemblyWindowManagerElement::Awake() {
    AvailableManagerWindowElement::Awake();
    OnClick(_bonusTooltipButton, [this] { ShowTooltip(); });
    OnClick(_automationTooltipButton, [this] { ShowTooltip(); });
    OnClick(_managerBonusInfoButton,
            [this] { ToggleCloud(_managerBonusInfoCloud, *_managerBonusInfoButton, BonusInfoText()); });
    OnClick(_managerProgressInfoButton, [this] {
        // Read at each tap, so the number is current: with 3 cards held of 10 needed, the text
        // says 7.
        const auto [held, needed] = Manager()->CardsForUpgrade;
        ToggleCloud(_managerProgressInfoCloud, *_managerProgressInfoButton,
                    Localize::Text("manager_cards_description", {{"VALUE", std::to_string(needed - held)}}));
    });
    // Bubbles are shown on the Notifications layer, so the card itself takes them down when a
    // dialog opens or closes.
    Keep(EventsManager::AddListener<OpenDialogGameEvent>([this] { ClearClouds(); }));
    Keep(EventsManager::AddListener<CloseDialogGameEvent>([this] { ClearClouds(); }));
}

void AssemblyWindowManagerElement::ShowTexts(const ManagerViewData& manager) {
    if (_header)
        _header->SetText(_useShortDescriptionInHeader ? manager.ID.GetLocalizedDesc() : manager.ManagerConfig->Name);
    if (_shortDesc) _shortDesc->SetText(ShortDescription(manager.ID));
    if (_bonusLabel) {
        // The next bonus appears only if the manager can be promoted and the window allows
        // upgrades to be shown. Otherwise the label holds the current bonus alone.
        const bool showsNext = manager.CanBePromoted() && CanShowManagerUpgrade();
        _bonusLabel->SetText(manager.CurrentBonusText() + (showsNext ? NextBonusText(manager.NextBonusText()) : ""));
    }
    if (_upgradeCostLabel) {
        // The second of the pair is the price; the first is not used here.
        const int price = manager.ResearchPointsForUpgrade.second;
        _upgradeCostLabel->SetText(
            _upgradeCostLabelInOneLine
                ? Strings::Format("{0} {1} {2}", Localize::Text("promote_manager"), CurrencyIcon::RESEARCH, price)
                : Strings::Format("{0}{1}", CurrencyIcon::RESEARCH, price));
    }
}

void AssemblyWindowManagerElement::ShowIcons(const ManagerViewData& manager) {
    for (const Ref<Image>& image : _bonusImages) image->SetSprite(manager.BonusIconSprite);
    if (_typeImage) _typeImage->SetSprite(manager.TypeIconSprite);
    if (_factoryImage) {
        const IconsSettings& icons = *AssemblyCompanySettings::Of(manager.ID.Company()).Icons;
        // The icon is looked up by a mask with one bit set, one place above the factory index:
        // index 0 gives 2 and index 2 gives 8. The remainder keeps the shift below 32, so index 31
        // wraps round to bit 0 and gives 1.
        _factoryImage->SetSprite(icons.GetFactoryMissionIcon(1 << ((manager.ID.FactoryIndex() + 1) % 32)));
    }
    if (_frameImage) _frameImage->SetSprite(manager.StatsFrameSprite);
}

std::string AssemblyWindowManagerElement::NextBonusText(const std::string& next) const {
    // The colour tag is never closed, so it colours whatever follows. That works because ShowTexts
    // puts this text at the end of the label.
    return fmt::format(" <sprite=4> <color=#{}>{}", _nextBonusTextColor.ToHex(), next);
}

void AssemblyWindowManagerElement::ShowTooltip() {
    // Assigning the new tooltip destroys the one before it, so repeated taps do not pile them up.
    _managerBonusTooltip = std::make_unique<Tooltip>(ManagerLocaleExtensions::GetDetailedDescription(Manager()->ID),
                                                     TooltipSeconds, _tooltip);
    _managerBonusTooltip->Show(Input::PointerPosition(), UILayerEnum::Notifications);
}

void AssemblyWindowManagerElement::ToggleCloud(std::unique_ptr<Tooltip>& cloud, const Button& button,
                                               std::string text) {
    // The other cloud stays as it is. One that has timed out counts as closed, so that the tap shows it again.
    const bool wasOpen = cloud && cloud->IsVisible();
    // Done before the check, so that this closes an open cloud and also clears away one that has
    // timed out.
    cloud.reset();
    if (wasOpen) return;
    const Rect rect = RectTransform::Of(button.Node()).ScreenRect();
    cloud = std::make_unique<Tooltip>(std::move(text), CloudSeconds, _infoCloud);
    // Placed at the middle of the button's top edge: for a button from x 100 to 180 with its top
    // at y 300, that is (140, 300).
    cloud->Show({rect.Center().x, rect.Max().y}, UILayerEnum::Notifications);
}

// Also drops the tooltip at the finger, not just the two clouds.
void AssemblyWindowManagerElement::ClearClouds() {
    _managerBonusTooltip.reset();
    _managerProgressInfoCloud.reset();
    _managerBonusInfoCloud.reset();
}

std::string LurvanAssemblyWindowManagerElement::NextLevelText(const std::string& next) const {
    // The colour opens before the arrow, and tint=1 lets the sprite take it. In the base class the
    // sprite comes before the colour tag.
    return Strings::Format("<color=#{0}><sprite name=\"{1}\" tint=1>{2}", _nextBonusTextColor.ToHex(), _arrowSpriteName,
                           next);
}

std::string LurvanAssemblyWindowManagerElement::NextBonusText(const std::string& next) const {
    // Keeps bonus and level in the same style.
    return NextLevelText(next);
}

std::string LurvanAssemblyWindowManagerElement::BonusInfoText() const {
    // The same text that ShowTooltip shows, in place of the general one chosen by bonus type.
    return ManagerLocaleExtensions::GetDetailedDescription(Manager()->ID);
}
