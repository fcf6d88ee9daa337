/*
 * Registers the fields of both widget records with the reflection system under fixed string names,
 * and puts a manager bonus on show. A bonus takes two forms: its formatted value goes on a label
 * at once, and a longer explanation waits in a tooltip behind a button. The button's subscription
 * goes into a group that the caller owns, so the caller decides how long taps are answered.
 */
#include "windows/production/panel/UpgradeControls.h"

#include "economy/managers/ManagerBonuses.h"
#include "economy/managers/ManagerLocaleExtensions.h"
#include "engine/core/reflection/Describe.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Slider.h"
#include "ui/localization/Localize.h"
#include "ui/localization/LocalizedLabel.h"
#include "ui/tooltips/Tooltip.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/widgets/AssemblyButton.h"
#include "ui/widgets/AssemblyHoldButton.h"

DESCRIBE(BonusVisuals) {
    type.Field("_label", &BonusVisuals::label)
        .Field("_button", &BonusVisuals::button)
        .Field("_tooltipPrefab", &BonusVisuals::tooltipPrefab);
}

DESCRIBE(UpgradeControls) {
    type.Field("tutorialMessagePosition", &UpgradeControls::tutorialMessagePosition)
        .Field("LevelLabel", &UpgradeControls::levelLabel)
        .Field("UpgradeAmountLabel", &UpgradeControls::upgradeAmountLabel)
        .Field("UpgradeCostLabel", &UpgradeControls::upgradeCostLabel)
        .Field("NextBonusLevelLabel", &UpgradeControls::nextBonusLevelLabel)
        .Field("NextBonusIdleCashBoostLabel", &UpgradeControls::nextBonusIdleCashBoostLabel)
        .Field("MilestoneProgressSlider", &UpgradeControls::milestoneProgressSlider)
        .Field("MilestoneProgressAfterUpgradeSlider", &UpgradeControls::milestoneProgressAfterUpgradeSlider)
        .Field("upgradeButton", &UpgradeControls::upgradeButton)
        .Field("milestoneProgressLabel", &UpgradeControls::milestoneProgressLabel)
        .Field("UpgradeScrollBar", &UpgradeControls::upgradeScrollBar)
        .Field("UpgradeMultiplierButton", &UpgradeControls::upgradeMultiplierButton)
        .Field("upgradeHoldButton", &UpgradeControls::upgradeHoldButton)
        .Field("valueBonus", &UpgradeControls::valueBonus)
        .Field("critBonus", &UpgradeControls::critBonus)
        .Field("chanceBonus", &UpgradeControls::chanceBonus)
        .Field("discountBonus", &UpgradeControls::discountBonus);
}

// Label and button are each optional, so a template may show the value, the explanation, both or
// neither. Each call adds another click handler; clear the group before calling again for the same
// button, or one tap shows several tooltips.
void BonusVisuals::Initialize(ManagerBonusType bonusType, float bonusValue, DisposableGroup& disposables) const {
    if (label) label->SetText(ManagerBonuses::Format(bonusType, bonusValue));
    if (!button) return;

    constexpr float SecondsShown = 1;
    // Shared because the handler outlives this call. The copy captured below is the one that
    // stays, so the tooltip goes when the subscription does.
    const auto tooltip = std::make_shared<Tooltip>(
        Localize::Text(ManagerLocaleExtensions::GetDetailedDescriptionLocalizationKey(bonusType)), SecondsShown,
        tooltipPrefab);
    // The pointer's position is read at the tap, not here, so the tooltip opens where the player
    // touched.
    disposables +=
        button->OnClick().Subscribe([tooltip] { tooltip->Show(Input::PointerPosition(), UILayerEnum::Notifications); });
}
