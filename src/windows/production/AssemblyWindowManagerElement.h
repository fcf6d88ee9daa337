#pragma once

#include "ui/tooltips/Tooltip.h"
#include "windows/managers/details/ManagerDetailsMediator.h"
#include "windows/managers/slots/ManagerWindowElement.h"

class CanvasGroup;
class Image;
class Text;

// A manager's card in the stage, bar or vault window, with their bonus, the price of a promotion, and bubbles that
// explain both. Every widget is optional.
class AssemblyWindowManagerElement : public AvailableManagerWindowElement, public IManagerDetailsView {
    REFLECTED(AssemblyWindowManagerElement);

    void SetManager(const ManagerViewDataPtr& manager) override;
    void SetUpgradeButtonInteractive(bool interactive) override;
    Event<ManagerId>& OnUpgradeManagerClick() override { return UpgradeManagerClick; }
    Event<ManagerViewDataPtr>& OnDebugUpgradeClick() override { return DebugUpgradeClick; }

protected:
    virtual std::string BonusInfoText() const;
    // What follows the bonus that a promotion would reach.
    virtual std::string NextBonusText(const std::string& next) const;

private:
    void Awake() override;
    std::string ProgressLabelLocKey() const override { return "manager_card_copies_promotion"; }

    void ShowTexts(const ManagerViewData& manager);
    void ShowIcons(const ManagerViewData& manager);
    void ShowTooltip();
    void ToggleCloud(std::unique_ptr<Tooltip>& cloud, const Button& button, std::string text);
    void ClearClouds();

    Ref<SceneObject> _upgradeGroup;
    Ref<SceneObject> _automatedLabel;
    // Until the manager is hired, the first is shown and the second is grey.
    Ref<SceneObject> _lockShadow;
    Ref<CanvasGroup> _greyWhileLocked;

    std::vector<Ref<Image>> _bonusImages;
    Ref<Image> _typeImage;
    Ref<Image> _factoryImage;
    Ref<Image> _frameImage;

    Ref<Text> _header;
    bool _useShortDescriptionInHeader = false;
    Ref<Text> _shortDesc;
    Ref<Text> _bonusLabel;
    Ref<Text> _upgradeCostLabel;
    bool _upgradeCostLabelInOneLine = false;

    // A tooltip comes at the finger for a moment; a cloud stands on its button until that is tapped again.
    Ref<Button> _bonusTooltipButton;
    Ref<Button> _automationTooltipButton;
    Ref<Button> _managerBonusInfoButton;
    Ref<Button> _managerProgressInfoButton;
    Template<TooltipObject> _tooltip;
    Template<TooltipObject> _infoCloud;

    std::unique_ptr<Tooltip> _managerBonusTooltip;
    std::unique_ptr<Tooltip> _managerProgressInfoCloud;
    std::unique_ptr<Tooltip> _managerBonusInfoCloud;
};

// The night club's: a tinted arrow before the next level's values, and the manager's own description in the cloud.
class LurvanAssemblyWindowManagerElement : public AssemblyWindowManagerElement {
    REFLECTED(LurvanAssemblyWindowManagerElement);

private:
    std::string NextLevelText(const std::string& next) const override;
    std::string NextBonusText(const std::string& next) const override;
    std::string BonusInfoText() const override;

    std::string _arrowSpriteName = "arrow";
};
