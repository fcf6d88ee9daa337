#pragma once

#include <deque>

#include "ui/binding/Mediator.h"
#include "windows/managers/details/ManagerDetailsMediator.h"
#include "windows/production/panel/IUpgradeView.h"
#include "windows/production/panel/UpgradeMediatorComponent.h"

class AssemblyElement;

// What the mediators of the stage, bar and vault windows share: the upgrade panel, the manager slots and the bonuses.
class ElementWindowMediator : public Mediator<MediatorData, IUpgradeView> {
protected:
    void AddListeners() override;
    void RemoveListeners() override;

    // For OnRegister.
    void RegisterViews(std::initializer_list<IManagerDetailsView*> managerSlots);
    // For SetMediatorData, with one manager for each slot.
    void Initialize(AssemblyElement& element, std::initializer_list<ManagerViewDataPtr> managers);
    // Shows anew all that a manager or a boost can change.
    void RefreshBonuses();

    // Shows what the element gains by that many levels, which may be none.
    virtual void SetUpgradeValues(int valid) = 0;

private:
    Ref<AssemblyElement> _element;
    UpgradeMediatorComponent _upgradeMediator;
    std::deque<ManagerDetailsMediatorComponent> _managerMediators;
};
