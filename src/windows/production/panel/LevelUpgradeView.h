#pragma once

#include "ui/window/UIWindow.h"
#include "windows/production/panel/IUpgradeView.h"
#include "windows/production/panel/UpgradeControls.h"

class AssemblyPanel;
class UpgradeStat;

// The base of the stage, bar and vault windows: the level, the way to the next milestone, the price and the buttons.
class LevelUpgradeView : public UIWindow, public virtual IUpgradeView {
    REFLECTED(LevelUpgradeView);

    void Init() override;
    std::string GetViewName() const override { return {}; }
    void SetLevel(int level) override;
    void SetUpgradeAmountSteps(std::vector<UpgradeSteps::Step> steps) override;
    void SetUpgradePickerAmount(int step) override;
    void SetUpgradeValidLevels(int validUpgradeLevels) override;
    void SetUpgradeCost(BigValue upgradeCost, bool affordable) override;
    void SetUpgradeCostBonusActive(bool active);
    void SetRewardProgress(float progress, float progressAfterUpgrade, int nextReward, int nextRewardLevel) override;

    // Only research points are shown here; any other currency throws.
    Rect GetResourceBounds(ResourceType currencyType) const override;
    PositionAndPivot GetPositionAndPivot() const override;

    // Takes a variant's widgets for its own; and gives its own to a variant.
    virtual void OverrideAssemblyPanel(const AssemblyPanel& assemblyPanel);
    virtual void LoadAssemblyPanelReferences(AssemblyPanel& assemblyPanel) const;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnHideAnimationEndHandler() override;

    struct BonusRow {
        const BonusVisuals& visuals;
        ManagerBonusType type;
    };
    void ShowBonuses(const ManagerBonuses& bonuses, std::initializer_list<BonusRow> rows);

    // These skip a row that the template lacks.
    static void SetTitle(const Ref<UpgradeStat>& row, std::string_view key);
    static void SetValue(const Ref<UpgradeStat>& row, const std::string& text);
    static void SetGain(const Ref<UpgradeStat>& row, const std::string& text);
    // Whether a manager's bonus of that type raises the row's figure.
    static void SetBonusActive(const Ref<UpgradeStat>& row, const ManagerBonuses& bonuses, ManagerBonusType type);

    UpgradeControls _controls;
    // In percent of the text's size.
    int _nextBonusIdleCashBoostIconSize = 100;

private:
    void ShowStepLabel();
    void SetUpgradeButtonActive(bool active);
    void CycleStep();
    void PickStepAt(float scrollValue);
    void MoveProgressBar(float progress, float progressAfterUpgrade);

    Color _bonusActiveFontColor{1, 235 / 255.f, 4 / 255.f};
    Color _defaultFontColor;
    // The button is tinted, not greyed out, so that the price on it can stay red.
    std::string _affordableTone = "green";
    std::string _unaffordableTone = "grey";

    int _level = 0;
    int _upgradeAmountIndex = 0;
    std::vector<UpgradeSteps::Step> _upgradeAmountSteps;
    Subscription _progressAnimDisposable;
    DisposableGroup _bonusTooltips;
};
