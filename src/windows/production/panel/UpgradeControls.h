#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Template.h"

class AssemblyButton;
class AssemblyHoldButton;
class Button;
class LocalizedLabel;
class RectTransform;
class Scrollbar;
class Slider;
class Text;
class TooltipObject;
enum class ManagerBonusType;

// What the managers add to one figure. A tap explains it.
struct BonusVisuals {
    REFLECTED_RECORD(BonusVisuals);

    // The tooltip lasts as long as the group.
    void Initialize(ManagerBonusType bonusType, float bonusValue, DisposableGroup& disposables) const;

    Ref<Text> label;
    Ref<Button> button;
    Template<TooltipObject> tooltipPrefab;
};

// The widgets of the level-upgrade panel. A window names its own, and each panel variant another set.
struct UpgradeControls {
    REFLECTED_RECORD(UpgradeControls);

    Ref<RectTransform> tutorialMessagePosition;
    Ref<LocalizedLabel> levelLabel;
    Ref<LocalizedLabel> upgradeAmountLabel;
    Ref<Text> upgradeCostLabel;
    Ref<LocalizedLabel> nextBonusLevelLabel;
    // The research points of the next milestone.
    Ref<Text> nextBonusIdleCashBoostLabel;
    Ref<Slider> milestoneProgressSlider;
    Ref<Slider> milestoneProgressAfterUpgradeSlider;
    Ref<Button> upgradeButton;

    // All of these are optional.
    Ref<Text> milestoneProgressLabel;
    Ref<Scrollbar> upgradeScrollBar;
    Ref<AssemblyButton> upgradeMultiplierButton;
    Ref<AssemblyHoldButton> upgradeHoldButton;
    BonusVisuals valueBonus, critBonus, chanceBonus, discountBonus;
};
