/*
 * Ties a manager's view to the live company. SetData picks the manager and subscribes to its
 * cards, upgrades and research points; each change rereads the manager and redraws the view.
 * Button clicks are subscribed apart from these, so they survive a change of manager. The window
 * mediator wraps the same component and adds closing and the currency panel.
 */
#include "windows/managers/details/ManagerDetailsMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/widgets/CurrencyPanel.h"
#include "ui/window/WindowCommands.h"

namespace {

AssemblyCompany& CurrentCompany() { return *Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany(); }

}  // namespace

void ManagerDetailsMediatorComponent::SetData(ManagerDetailsData& data) {
    // Comes before the null check, so an emptied slot stops following its former manager. Refresh
    // relies on this, as it uses _manager unchecked.
    _following.Clear();
    _manager = data.Manager;
    // A bar or vault without a manager of that kind, as in the event clubs, hides its slot.
    if (!_manager) return _view->SetManager(nullptr);
    _following += CurrentCompany().PlayerCollectibles().CardsCollectionChanged.Subscribe([this] { Refresh(); });
    // A promotion paid in gold ends later than the tap that began it.
    _following += EventsManager::AddListener<ManagerUpgradeGameEvent>([this] { Refresh(); });
    _following += CurrentCompany().ResearchPoints.Subscribe([this] { Refresh(); });
}

void ManagerDetailsMediatorComponent::AddListeners() {
    _listeners += _view->OnUpgradeManagerClick().Subscribe([this] {
        // The local copy keeps the view data alive through Promote, even if SetData replaces
        // _manager meanwhile.
        if (const ManagerViewDataPtr manager = _manager) manager->Promote();
    });
    _listeners += _view->OnDebugUpgradeClick().Subscribe([this] { AddDebugCards(); });
}

void ManagerDetailsMediatorComponent::RemoveListeners() {
    _following.Clear();
    _listeners.Clear();
}

void ManagerDetailsMediatorComponent::Refresh() {
    _manager->TryRefreshDataFromConfig();
    _view->SetManager(_manager);
    // Depends on cards and level alone. With 12 of 10 cards but too few research points the button
    // still works, as the promotion itself deals with the shortfall.
    _view->SetUpgradeButtonInteractive(_manager->CanBePromoted());
}

void ManagerDetailsMediatorComponent::AddDebugCards() {
    if (!_manager || !CommonCheatsScript::DeveloperMode()) return;
    // Adds about a third of what the next level needs: 3 cards for 10. For 2 the division gives 0,
    // so at least 1 is added.
    CurrentCompany().PlayerCollectibles().AddManagerCard(_manager->ID, _manager->ManagerConfig->Rarity,
                                                         std::max(1, _manager->CardsForUpgrade.second / 3));
}

void ManagerDetailsWindowMediator::AddListeners() {
    _component.AddListeners();
    CloseWindowOnRequest();
}

void ManagerDetailsWindowMediator::SetMediatorData() {
    // Only logged: SetData still runs, hands the view a null manager and follows nothing.
    if (!_data->Manager) BridgeLog::LogError("Manager should always be set to default value, but is null");
    _component.SetData(*_data);
    if (const Ref<CurrencyPanel> panel = _typedView->GetCurrencyPanel()) panel->FollowPlayer(_disposables);
}

void OpenManagerDetailsWindowCommand::Execute(const ManagerViewDataPtr& manager) {
    OpenWindowCommand<IManagerDetailsWindow, ManagerDetailsData>(ManagerDetailsData(manager), {.forceShow = true})
        .Execute();
}
