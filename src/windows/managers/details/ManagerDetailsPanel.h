#pragma once

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "windows/managers/ManagerViewData.h"

class Button;
class CardProgressPanel;
class IRewardFee;
class LocalizedLabel;
class Text;

// A manager's card at full size, drawn by the ManagerFace on its object. SetManagerData fills it and hides every
// optional part; its owner then shows those it needs. A panel ignores the parts that it does not have.
class ManagerDetailsPanelBase : public Component {
    REFLECTED(ManagerDetailsPanelBase);

    virtual void SetManagerData(const ManagerViewDataPtr& manager);
    virtual void ShowBonusLabels(bool useBeforeAndAfterUpgradeFormat) {}
    virtual void ShowLock(bool isLocked) {}
    virtual void ShowGainedAmount(int amount);
    virtual void ShowProgressPanel(bool useBottomPanel, int gainedAmount) {}
    virtual void ShowUpgradeButton(const std::string& costLabel) {}
    virtual void ShowPurchaseButton(const IRewardFee& rewardFee);
    virtual void HideSubPanels() {}

    const Ref<Button>& CloseButton() const { return _closeButton; }

    Event<> PurchaseButtonClicked;
    Event<> UpgradeButtonClicked;
    Event<> CloseButtonClicked;

protected:
    ManagerViewDataPtr _manager;

private:
    void Awake() override;

    Ref<Button> _closeButton;
    Ref<Button> _upgradeButton;
    Ref<Button> _purchaseButton;
    Ref<LocalizedLabel> _purchaseCostLabel;
    Ref<SceneObject> _addedAmountObject;
    Ref<Text> _addedAmountText;
};

// The panel for a manager of the player's own: the bonus now and after a promotion, and the way there.
class ManagerDetailsPanel : public ManagerDetailsPanelBase {
    REFLECTED(ManagerDetailsPanel);

    void SetManagerData(const ManagerViewDataPtr& manager) override;
    void ShowBonusLabels(bool useBeforeAndAfterUpgradeFormat) override;
    void ShowLock(bool isLocked) override;
    void ShowProgressPanel(bool useBottomPanel, int gainedAmount) override;
    void ShowUpgradeButton(const std::string& costLabel) override;
    void HideSubPanels() override;

private:
    Ref<SceneObject> _bonusPanelCurrent;
    Ref<SceneObject> _bonusPanelBeforeAndAfter;
    Ref<SceneObject> _automatedLabel;
    Ref<Text> _bonusValue;
    Ref<Text> _bonusValueBeforeAndAfterUpgrade;
    Ref<Text> _levelBeforeAndAfterUpgrade;
    Color _nextLevelTextColor{0.965f, 0.608f, 0.047f, 1};
    Ref<SceneObject> _lockedLabel;
    Ref<SceneObject> _glowParticles;
    Ref<CardProgressPanel> _mainProgressPanel;
    // Optional; the main one stands in for it.
    Ref<CardProgressPanel> _bottomProgressPanel;
    Ref<SceneObject> _upgradeButtonContainer;
    Ref<Text> _upgradeCostLabel;
};

// The panel for cards that are sold or won. Its arrow says whether the gain makes a promotion possible.
class LurvanManagerDetailsStore : public ManagerDetailsPanelBase {
    REFLECTED(LurvanManagerDetailsStore);

    void ShowGainedAmount(int amount) override;

private:
    Ref<Text> _addedAmountCardText;
};
