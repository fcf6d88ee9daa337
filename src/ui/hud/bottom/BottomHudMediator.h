#pragma once

#include "engine/core/rx/ReactiveProperty.h"
#include "store/StoreEvents.h"
#include "ui/binding/Mediator.h"
#include "ui/hud/bottom/IBottomHud.h"
#include "ui/window/HudVisibility.h"

class AssemblyCompany;

// What the last hide or show left of the bottom HUD.
enum class BottomHUDVisibilityFlag { FullVisible = 0, ExtraHidden = 4, FullHidden = 8 };

struct BottomHudData : MediatorData {
    // Gives the sites, the booster, the new managers and the store.
    Ref<AssemblyCompany> Company;
    ReadOnlyReactiveProperty<int> NumFreeChests;
    int BoosterReminderPopupIntervalSeconds = 0;
    std::vector<FactoryIcons> FactoriesIcons;
    int CurrentSiteIndex = 0;
    std::function<BigValue()> CurrentSiteIncomePerSecond;

    bool ShowEventButton = true;
    // Either may be empty.
    std::function<std::optional<TimedEventDisplay>()> GetTimedEvent;
    std::function<bool()> TimedEventRewardAvailable;
};

// Keeps the bottom HUD up to date, and opens what its buttons lead to.
class BottomHudMediator : public Mediator<BottomHudData, IBottomHud> {
    void AddListeners() override;
    void RemoveListeners() override;
    void SetMediatorData() override;
    void ClearMediatorData() override;

    void FollowGame();
    void FollowTaps();
    // Not while the HUD has no data, or its company has gone.
    template <class TEvent, class Handler>
    void On(Handler handler);

    void RefreshBooster();
    void RefreshSubscription();
    void RefreshTimedEvent();
    void HideParts(HUDVisibilityFlag flags);
    void OpenEvent();
    void OpenStore();

    StoreSectionType _preferredStoreSection = StoreSectionType::First;
    BottomHUDVisibilityFlag _currentVisibility = BottomHUDVisibilityFlag::FullVisible;
};
