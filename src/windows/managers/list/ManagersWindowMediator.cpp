/*
 * Decides which managers the list window shows, in which group and order, and carries out the
 * promotions asked for on its cards. OpenManagersWindow gathers the company's state into
 * ManagersWindowData. The mediator splits those managers into three lists and passes them to the
 * view through ShowAll, which runs again after a promotion or a change of sorting. Cards and
 * details views talk to it through global events, so neither needs a reference to it.
 */
#include "windows/managers/list/ManagersWindowMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/managers/ManagersViewDataSystem.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "tools/cheats/CommonCheatsScript.h"
#include "ui/window/WindowCommands.h"
#include "windows/managers/details/ManagerDetailsMediator.h"

namespace {

bool ByRarity(const ManagerViewDataPtr& a, const ManagerViewDataPtr& b) {
    // Rank only breaks ties of rarity: rarity 1 with rank 5 comes before rarity 2 with rank 1.
    return std::pair(a->ManagerConfig->Rarity, a->RequiredRank) < std::pair(b->ManagerConfig->Rarity, b->RequiredRank);
}

bool ByIndustry(const ManagerViewDataPtr& a, const ManagerViewDataPtr& b) { return a->ID.CompareTo(b->ID) < 0; }

}  // namespace

void OpenManagersWindow() {
    const Ref<AssemblyCompany> company = Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany();
    ManagersWindowData data;
    data.IsEventCompany = company->IsEvent();
    data.CurrentRank = company->PrestigeLevel();
    data.MaxGameRank = company->Settings()->Objectives->MaxRankWithObjectives();
    // Turns a count into an index: three unlocked factories give 2, none gives -1. This relies on
    // factories being unlocked in order, without gaps.
    data.MaxUnlockedFactoryIndex = static_cast<int>(std::ranges::count(company->GetFactoriesUnlock(), true)) - 1;
    data.CompanyManagers = Systems::Get<ManagersViewDataSystem>()->GetCompanyManagers(*company);
    data.Collection = &company->PlayerCollectibles();
    data.ResearchPoints = company->ResearchPoints;
    OpenWindowCommand<ManagersWindow, ManagersWindowData>(
        data, {.forceShow = true, .closeRemoveLast = true, .closeIfDuplicated = true})
        .Execute();
}

void ManagersWindowMediator::AddListeners() {
    CloseWindowOnRequest();
    _disposables +=
        EventsManager::AddListener<OpenManagerDetailsClickGameEvent>([](const OpenManagerDetailsClickGameEvent& event) {
            OpenManagerDetailsWindowCommand::Execute(event.ManagerViewData);
        });
    _disposables +=
        EventsManager::AddListener<DebugUpgradeManagerClickGameEvent>(this, &ManagersWindowMediator::AddDebugCard);
    _disposables +=
        EventsManager::AddListener<UpgradeManagerClickGameEvent>(this, &ManagersWindowMediator::UpgradeManagerHandler);
    _disposables += EventsManager::AddListener<ManagerUpgradeGameEvent>(this, &ManagersWindowMediator::ShowAll);
    _disposables += _typedView->ManagerSortModeClick.Subscribe([this] {
        _sortMode = _sortMode == ManagerSortMode::Rarity ? ManagerSortMode::Industry : ManagerSortMode::Rarity;
        ShowAll();
    });
}

void ManagersWindowMediator::RemoveListeners() {
    // These are the notifications that cards queued once they were seen. Clearing them here lets
    // the badges stay while the list is open.
    if (_data && _data->Collection) _data->Collection->RemoveAllPendingNotifications();
}

void ManagersWindowMediator::SetMediatorData() {
    // Comes first because it fills _available, which the research handler below walks through.
    ShowAll();
    _disposables += _data->ResearchPoints.Subscribe([this] {
        for (const ManagerViewDataPtr& manager : _available) manager->TryRefreshMinimumDataFromConfig();
    });
    // This regroups the lists without touching the view; the cards are laid out again by ShowAll.
    _disposables += _data->Collection->CardsCollectionChanged.Subscribe([this] { RefreshManagersGroups(); });
}

void ManagersWindowMediator::RefreshManagersGroups() {
    _available = _unlocked = _locked = {};
    for (const ManagerViewDataPtr& manager : _data->CompanyManagers) {
        // Done before the level and the required rank are read below, so that the grouping uses
        // refreshed data.
        manager->TryRefreshMinimumDataFromConfig();
        // In an event company the factory index does not matter.
        const bool siteIsReachable =
            manager->ID.FactoryIndex() <= _data->MaxUnlockedFactoryIndex || _data->IsEventCompany;
        // One rank beyond the last with objectives is still listed: with a MaxGameRank of 20, a
        // manager of rank 21 appears and one of rank 22 does not.
        if (!siteIsReachable || manager->RequiredRank > _data->MaxGameRank + 1) continue;
        (manager->Level > 0                            ? _available
         : manager->RequiredRank <= _data->CurrentRank ? _unlocked
                                                       : _locked)
            .push_back(manager);
    }
    // The sort is stable, so managers that compare equal keep their order from CompanyManagers.
    for (ManagerList* group : {&_available, &_unlocked, &_locked})
        std::ranges::stable_sort(*group, _sortMode == ManagerSortMode::Rarity ? ByRarity : ByIndustry);
}

void ManagersWindowMediator::ShowAll() {
    // A window that is on its way out is not filled with cards again.
    if (_typedView->AnimationStatus() == UIAnimStatus::Hiding) return;
    RefreshManagersGroups();
    _typedView->SetAvailableManagers(_available);
    _typedView->SetUnlockedManagers(_unlocked);
    _typedView->SetLockedManagers(_locked);
    // The total covers the listed managers only: groups of 5, 3 and 2 give 5 of 10, whatever was
    // left out above.
    _typedView->SetHiredCount(_available.size(), _available.size() + _unlocked.size() + _locked.size());
    _typedView->SetSortingMode(_sortMode);
}

void ManagersWindowMediator::UpgradeManagerHandler(const UpgradeManagerClickGameEvent& event) {
    // Set when the card's own click event had subscribers. Promoting here as well would answer one
    // click twice.
    if (event.Handled) return;
    // Only hired managers are searched, and by ID, as the event may carry a different view data
    // object.
    const auto found = std::ranges::find(_available, event.ManagerViewData->ID, &ManagerViewData::ID);
    if (found == _available.end()) return BridgeLog::LogError("Selected manager is missing in mediator data");
    // A copy: the promotion regroups the list.
    ManagerViewDataPtr(*found)->Promote();
}

void ManagersWindowMediator::AddDebugCard(const DebugUpgradeManagerClickGameEvent& event) {
    if (!CommonCheatsScript::DeveloperMode()) return;
    _data->Collection->AddManagerCard(event.ManagerViewData->ID, event.ManagerViewData->ManagerConfig->Rarity, 1);
    // The added card may change a manager's group, so the whole list is drawn again.
    ShowAll();
}
