/*
 * Declares two forms of the manager details window behind the same IManagerDetailsWindow
 * interface. The fullscreen form owns its events and the manager it shows, while the plain form
 * keeps no state of its own and hands each call to an embedded view. Code that holds the interface
 * can therefore set a manager and listen for upgrade clicks without knowing which form is open.
 */
#pragma once

#include "ui/window/UIWindow.h"
#include "windows/managers/details/ManagerDetailsMediator.h"

class ManagerDetailsPanelBase;

// One manager at full size, with the button that promotes them.
class ManagerDetailsFullscreenWindowBase : public UIWindow, public IManagerDetailsWindow {
    REFLECTED(ManagerDetailsFullscreenWindowBase);

    void SetManager(const ManagerViewDataPtr& manager) override;
    // Redraws the whole panel.
    void SetUpgradeButtonInteractive(bool interactive) override;
    // Returned by reference, so that callers subscribe to the very event that Promote raises.
    Event<ManagerId>& OnUpgradeManagerClick() override { return _upgradeManagerClick; }
    Event<ManagerViewDataPtr>& OnDebugUpgradeClick() override { return _debugUpgradeClick; }
    Ref<CurrencyPanel> GetCurrencyPanel() const override { return _currencyPanel; }

protected:
    // Asked for only when the manager is hired, below the top level and the button is to be
    // interactive.
    virtual std::string CostLabel(int research) const = 0;

private:
    void AddListeners() override;
    void Promote();

    Ref<ManagerDetailsPanelBase> _managerDetailsPanel;
    Ref<CurrencyPanel> _currencyPanel;
    // Handed to the panel whenever the progress panel takes the place of the upgrade button.
    bool _useBottomCardsProgressPanel = true;
    // Null until SetManager is called, and again after it is called with null.
    ManagerViewDataPtr _manager;
    Event<ManagerId> _upgradeManagerClick;
    Event<ManagerViewDataPtr> _debugUpgradeClick;
};

// Its button shows the price alone.
class ManagerDetailsFullscreenWindow : public ManagerDetailsFullscreenWindowBase {
    REFLECTED(ManagerDetailsFullscreenWindow);

private:
    std::string CostLabel(int research) const override;
};

class LurvanManagerDetailsFullscreenWindow : public ManagerDetailsFullscreenWindowBase {
    REFLECTED(LurvanManagerDetailsFullscreenWindow);

private:
    std::string CostLabel(int research) const override;
};

// The plain form: a frame around the manager slot of the production windows.
class ManagerDetailsWindow : public UIWindow, public IManagerDetailsWindow {
    REFLECTED(ManagerDetailsWindow);

    // The view must be bound, as each of these calls goes straight through it.
    void SetManager(const ManagerViewDataPtr& manager) override { _managerView->SetManager(manager); }
    void SetUpgradeButtonInteractive(bool interactive) override {
        _managerView->SetUpgradeButtonInteractive(interactive);
    }
    Event<ManagerId>& OnUpgradeManagerClick() override { return _managerView->OnUpgradeManagerClick(); }
    Event<ManagerViewDataPtr>& OnDebugUpgradeClick() override { return _managerView->OnDebugUpgradeClick(); }

private:
    void AddListeners() override { CloseOnClick(_closeButton); }

    Ref<IManagerDetailsView> _managerView;
    Ref<Button> _closeButton;
};
