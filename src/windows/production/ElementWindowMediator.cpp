/*
 * Holds what the element windows share: one upgrade panel, a mediator for each manager slot, and
 * the refreshes that follow bonus changes. RegisterViews must run before Initialize, which fills
 * the slots it made.
 */
#include "windows/production/ElementWindowMediator.h"

#include "economy/elements/AssemblyElement.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "framework/events/EventsManager.h"

void ElementWindowMediator::AddListeners() {
    CloseWindowOnRequest(true);
    _upgradeMediator.AddListeners();
    for (auto& slot : _managerMediators) slot.AddListeners();
}

void ElementWindowMediator::RemoveListeners() {
    _upgradeMediator.RemoveListeners();
    for (auto& slot : _managerMediators) slot.RemoveListeners();
}

void ElementWindowMediator::RegisterViews(std::initializer_list<IManagerDetailsView*> managerSlots) {
    _upgradeMediator.OnRegister(*_typedView);
    for (IManagerDetailsView* slot : managerSlots) _managerMediators.emplace_back().OnRegister(*slot);
}

void ElementWindowMediator::Initialize(AssemblyElement& element, std::initializer_list<ManagerViewDataPtr> managers) {
    _element = &element;
    _typedView->SetTotalBonus(element.CombinedBonuses());
    _upgradeMediator.SetData(element);
    // Managers go to slots by position, so the list must follow the order given to RegisterViews
    // and must not be longer.
    auto slot = _managerMediators.begin();
    for (const ManagerViewDataPtr& manager : managers) {
        ManagerDetailsData data(manager);
        (slot++)->SetData(data);
    }

    _disposables += _upgradeMediator.UpgradeValidatedAmount.Subscribe([this](int valid) { SetUpgradeValues(valid); });
    // A changed discount alters the upgrade price, so the panel is worked out again.
    _disposables += element.AssemblyDiscountMultiplierChanged().Subscribe([this] { _upgradeMediator.Refresh(); });
    // A manager of the site or of the company counts here too.
    _disposables += EventsManager::AddListener<ManagerUpgradeGameEvent>([this] { RefreshBonuses(); });
}

// Reads the combined bonuses afresh, then refreshes the upgrade panel, which depends on them.
void ElementWindowMediator::RefreshBonuses() {
    _typedView->SetTotalBonus(_element->CombinedBonuses());
    _upgradeMediator.Refresh();
}
