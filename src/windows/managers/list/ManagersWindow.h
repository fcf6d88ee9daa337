#pragma once

#include "framework/pools/IPreloadPoolingAssets.h"
#include "ui/window/UIWindow.h"
#include "windows/managers/ManagerViewData.h"

class LocalizedLabel;
class ScrollRectPoolableContent;

enum class ManagerSortMode { Rarity, Industry };
DESCRIBE_ENUM(ManagerSortMode, Rarity, Industry);

using ManagerList = std::vector<ManagerViewDataPtr>;

// Every manager of the company: those hired, those who could be, and those whom a later rank brings.
// It covers the club, whose camera is off meanwhile.
class ManagersWindow : public UIWindow, public IPreloadPoolingAssets {
    REFLECTED(ManagersWindow);

    void SetAvailableManagers(const ManagerList& managers) { _available.Show(managers); }
    void SetUnlockedManagers(const ManagerList& managers) { _unlocked.Show(managers); }
    void SetLockedManagers(const ManagerList& managers) { _locked.Show(managers); }
    void SetHiredCount(std::size_t hired, std::size_t all);
    void SetSortingMode(ManagerSortMode mode);
    std::vector<std::pair<Ref<SceneObject>, int>> GetPoolingAssets() const override;

    Event<> ManagerSortModeClick;

private:
    struct Section {
        REFLECTED_RECORD(Section);

        Ref<SceneObject> CardTemplate() const;
        void Show(const ManagerList& managers) const;

        std::string prefabName;
        Ref<ScrollRectPoolableContent> content;
        // Hidden while the list is empty.
        Ref<SceneObject> parent;
    };

    void AddListeners() override;
    void RemoveListeners() override;

    Ref<Button> _closeButton;
    Ref<Button> _sortButton;
    Ref<LocalizedLabel> _sortButtonLabel;
    Ref<LocalizedLabel> _hiredLabel;
    Section _available;
    Section _unlocked;
    Section _locked;
    // Cards made ahead, for each section.
    int _poolSize = 0;
};
