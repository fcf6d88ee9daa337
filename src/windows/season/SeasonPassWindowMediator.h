#pragma once

#include "engine/core/rx/ReactiveCollection.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "events/season/SeasonPassInstance.h"
#include "framework/values/BigValue.h"
#include "rewards/objectives/Objective.h"
#include "ui/binding/Mediator.h"
#include "windows/season/SeasonPassWindow.h"

// What the season pass window shows: the season, its missions and the player's three currencies.
struct SeasonPassMediatorData : MediatorData {
    using Missions = ReactiveCollection<ObjectivePtr>;

    SeasonPassMediatorData(std::shared_ptr<SeasonPassInstance> instance, SeasonPassWindowPanel startingPanel,
                           const Missions& currentObjectives, ReadOnlyReactiveProperty<BigValue> softCurrency,
                           ReadOnlyReactiveProperty<int> researchPoints, ReadOnlyReactiveProperty<int> hardCurrency);
    // The currencies of the company being played, and the player's gold.
    SeasonPassMediatorData(std::shared_ptr<SeasonPassInstance> instance, SeasonPassWindowPanel startingPanel,
                           const Missions& currentObjectives);

    const Missions* CurrentObjectives;
    std::shared_ptr<SeasonPassInstance> Instance;
    SeasonPassWindowPanel StartingPanel;
    ReadOnlyReactiveProperty<BigValue> SoftCurrency;
    ReadOnlyReactiveProperty<int> ResearchPoints;
    ReadOnlyReactiveProperty<int> HardCurrency;
};

// Opens the window on the running season, at that tab. Does nothing while there is no season.
void OpenSeasonPassWindow(SeasonPassWindowPanel startingPanel);

class SeasonPassWindowMediator : public Mediator<SeasonPassMediatorData, SeasonPassWindow> {
    void OnViewEnabled() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void SetMediatorData() override;

    void UpdateRewards();
    void PremiumPassActiveChangedHandler(bool isActive);
    void ClaimFreeRewardHandler(const SeasonTierPtr& container);
    void ClaimPremiumRewardHandler(const SeasonTierPtr& container);
    void UnlockWithGoldButtonHandler();
    void RefillHandler(const ObjectivePtr& objective);
    static void OpenSeasonPassWindowHandler();
    void ClaimFreeGiftClickHandler();
    void ClaimGiftForAdClickHandler();
    void ClaimGiftForAdMainPrizeClickHandler();
    void OnRefreshGiftsForAdsPanel();
    void RefreshMissions();

    DisposableGroup _mediatorDataDisposables;
    // The analytics heard of the opening, and hears of the closing.
    bool _reportedOpen = false;
};
