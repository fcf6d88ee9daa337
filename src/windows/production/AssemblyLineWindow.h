/*
 * Declares a production line's window and the interface through which its figures, booster and
 * manager slot are set. Setters come in pairs, one for the present figure and one for what an
 * upgrade adds, and both write to the same row. Data flows in through the setters, and requests
 * for a boost flow out through the two events. The line's widgets are held together in one struct,
 * so a panel can lend them to this window or borrow them from it.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "engine/render/Sprite.h"
#include "windows/production/panel/AssemblyPanel.h"
#include "windows/production/panel/LevelUpgradeView.h"

class AssemblyWindowManagerElement;
class Booster;
class IManagerDetailsView;

// The virtual base lets an implementing class share a single IUpgradeView with any other base that
// also inherits it virtually.
class IAssemblyLineWindow : public virtual IUpgradeView {
public:
    // Takes a localization key, not finished text.
    virtual void SetProductionType(std::string_view localizationKey, Sprite icon) = 0;

    virtual void SetIncomePerSecond(BigValue value) = 0;
    virtual void SetProductionValue(BigValue value) = 0;
    virtual void SetProductionSpeed(float speed) = 0;
    virtual void SetProductionAmount(int units) = 0;
    // What the next upgrade adds to each.
    virtual void SetUpgradeIncomePerSecond(BigValue value) = 0;
    virtual void SetUpgradeProductionValue(BigValue value) = 0;
    virtual void SetUpgradeProductionSpeed(float speed) = 0;
    virtual void SetUpgradeProductionAmount(int units) = 0;

    // Returned by reference, so an implementation must have a slot to give.
    virtual IManagerDetailsView& ManagerSlot() = 0;
    virtual void SetCanShowManagerUpgrade(bool canShow) = 0;
    // The booster is passed as mutable; the line id tells the booster view which line it serves.
    virtual void SetBooster(Booster& booster, TimeSpan maxTime, const std::string& assemblyLineId) = 0;

    // The video was watched; the permanent boost was bought.
    Event<> OnLineBoostAd;
    Event<> OnLineBoostPermanent;
};

// A stage's window: its figures, its dancer, its boost and the level-upgrade panel.
class AssemblyLineWindow : public LevelUpgradeView, public IAssemblyLineWindow {
    REFLECTED(AssemblyLineWindow);

    void SetProductionType(std::string_view localizationKey, Sprite icon) override;
    void SetIncomePerSecond(BigValue value) override;
    void SetProductionValue(BigValue value) override;
    void SetProductionSpeed(float speed) override;
    void SetProductionAmount(int units) override;
    void SetUpgradeIncomePerSecond(BigValue value) override;
    void SetUpgradeProductionValue(BigValue value) override;
    void SetUpgradeProductionSpeed(float speed) override;
    void SetUpgradeProductionAmount(int units) override;

    IManagerDetailsView& ManagerSlot() override;
    void SetCanShowManagerUpgrade(bool canShow) override;
    void SetTotalBonus(const ManagerBonuses& bonuses) override;
    void SetBooster(Booster& booster, TimeSpan maxTime, const std::string& assemblyLineId) override;

    // Read from _line on each call, so after an override it is the adopted panel's close button.
    Ref<Button> BackButton() const override { return _line.closeButton; }
    void OverrideAssemblyPanel(const AssemblyPanel& assemblyPanel) override;
    // Const, because it only fills the argument; this window keeps its own references.
    void LoadAssemblyPanelReferences(AssemblyPanel& assemblyPanel) const override;

private:
    void Start() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void SetTitles();

    // Replaced as a whole by OverrideAssemblyPanel. A reference copied out of it earlier goes on
    // pointing at the previous panel's widget.
    LineControls _line;
    // Required, and not part of _line, so a panel override leaves it in place.
    Ref<AssemblyWindowManagerElement> _managerView;
    // Names the sound that AddListeners starts as a loop.
    std::string _lineNoiseLoopSound;
};
