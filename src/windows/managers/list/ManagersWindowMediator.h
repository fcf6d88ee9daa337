#pragma once

#include "engine/core/rx/ReactiveProperty.h"
#include "ui/binding/Mediator.h"
#include "windows/managers/list/ManagersWindow.h"

class ManagersCollection;

struct ManagersWindowData : MediatorData {
    bool IsEventCompany = false;
    int CurrentRank = 1;
    // The highest that has objectives.
    int MaxGameRank = 1;
    int MaxUnlockedFactoryIndex = 0;
    ManagerList CompanyManagers;
    Ref<ManagersCollection> Collection;
    // The company's, so that what each promotion costs follows what there is to pay with.
    ReadOnlyReactiveProperty<int> ResearchPoints;
};

// Opens the current company's managers, or closes them if they are on top.
void OpenManagersWindow();

// Groups and sorts the managers, and follows their cards and promotions while the window is open.
class ManagersWindowMediator : public Mediator<ManagersWindowData, ManagersWindow> {
    void AddListeners() override;
    void RemoveListeners() override;
    void SetMediatorData() override;

    void RefreshManagersGroups();
    void ShowAll();
    void UpgradeManagerHandler(const UpgradeManagerClickGameEvent& event);
    void AddDebugCard(const DebugUpgradeManagerClickGameEvent& event);

    ManagerSortMode _sortMode = ManagerSortMode::Rarity;
    ManagerList _available;
    ManagerList _unlocked;
    ManagerList _locked;
};
