/*
 * Declares the view that the transport mediators talk to and the two windows that implement it. A
 * mediator knows only the interface: it pushes present figures through one set of setters and
 * upgrade gains through the other. The shared window class implements nearly all of it, leaving
 * the bar and the vault to override a few details.
 */
#pragma once

#include "windows/production/panel/LevelUpgradeView.h"

class AssemblyWindowManagerElement;
class IManagerDetailsView;

// The bar's window and the vault's show the same things.
class IAssemblyTransportWindow : public virtual IUpgradeView {
public:
    // These return references, so both manager cards must be in place before the mediator
    // registers its views.
    virtual IManagerDetailsView& CapacityManager() = 0;
    virtual IManagerDetailsView& LoadingSpeedManager() = 0;

    virtual void SetTotalTransport(BigValue value) = 0;
    virtual void SetCapacityValue(BigValue value) = 0;
    virtual void SetMovementSpeed(float speed) = 0;
    virtual void SetLoadingSpeed(BigValue value) = 0;
    // What the next upgrade adds to each.
    virtual void SetUpgradeTotalTransport(BigValue value) = 0;
    virtual void SetUpgradeCapacityValue(BigValue value) = 0;
    virtual void SetUpgradeMovementSpeed(float speed) = 0;
    virtual void SetUpgradeLoadingSpeed(BigValue value) = 0;
};

// Adds nothing but a type of its own for the bar. The inheritance is virtual because
// AssemblyTrainWindow reaches IAssemblyTransportWindow by two paths; with a single shared base,
// the overrides in AssemblyTransportWindow serve both.
class IAssemblyTrainWindow : public virtual IAssemblyTransportWindow {};
class IAssemblyCraneWindow : public virtual IAssemblyTransportWindow {};

// Four figures, two managers and the level-upgrade panel.
class AssemblyTransportWindow : public LevelUpgradeView, public virtual IAssemblyTransportWindow {
    REFLECTED(AssemblyTransportWindow);

    IManagerDetailsView& CapacityManager() override;
    IManagerDetailsView& LoadingSpeedManager() override;
    void SetTotalBonus(const ManagerBonuses& bonuses) override;

    void SetTotalTransport(BigValue value) override;
    void SetCapacityValue(BigValue value) override;
    void SetMovementSpeed(float speed) override;
    void SetLoadingSpeed(BigValue value) override;
    void SetUpgradeTotalTransport(BigValue value) override;
    void SetUpgradeCapacityValue(BigValue value) override;
    void SetUpgradeMovementSpeed(float speed) override;
    void SetUpgradeLoadingSpeed(BigValue value) override;

protected:
    void AddListeners() override;

    // Protected because the derived windows write to these rows too, for titles and for the
    // vault's speed gain.
    Ref<UpgradeStat> _totalTransportationStat, _capacityStat, _movementSpeedStat, _loadingSpeedStat;

private:
    Ref<Button> _closeButton;
    Ref<AssemblyWindowManagerElement> _capacityManagerView;
    Ref<AssemblyWindowManagerElement> _loadingSpeedManagerView;
};

// The bar, with its waiters.
class AssemblyTrainWindow : public AssemblyTransportWindow, public IAssemblyTrainWindow {
    REFLECTED(AssemblyTrainWindow);

    // GetViewName passes this to Localize::Text as the key.
    static constexpr const char* VIEW_NAME = "ASSEMBLY TRAIN";

    std::string GetViewName() const override;

private:
    void Start() override;
};

// The vault, with its bodyguards.
class AssemblyCraneWindow : public AssemblyTransportWindow, public IAssemblyCraneWindow {
    REFLECTED(AssemblyCraneWindow);

    static constexpr const char* VIEW_NAME = "ASSEMBLY CRANE";

    std::string GetViewName() const override { return VIEW_NAME; }
    void SetUpgradeMovementSpeed(float speed) override;
};
