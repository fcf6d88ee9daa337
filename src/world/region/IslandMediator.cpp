/*
 * Binds an island's model to its view. Subscriptions and game events call the Show methods, which
 * read the model anew and write the result to the view, so they can run at any time while data is
 * set. SetMediatorData clears the old bindings first, so new data does not double them. The cash
 * subscription is kept apart because it comes and goes with the lock status.
 */
#include "world/region/IslandMediator.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/registered/RegisteredElementsCollections.h"
#include "world/quality/GameQualitySettings.h"

// EnableProps holds the quality level at construction; the mediator follows later changes through
// the event.
IslandData::IslandData(AssemblyIsland& island, AssemblySite& site, int rank)
    : Island(&island),
      Site(&site),
      Rank(rank),
      EnableProps(GameSettings::GetSetting<GameQualitySettings>()->CurrentQualityLevel().PropsEnabled) {}

void IslandMediator::SetMediatorData() {
    ClearMediatorData();
    AssemblyIsland& island = *_data->Island;
    for (const auto& line : island.AssemblyLines())
        _bindings += line->AssemblyLineLockStatusChanged.Subscribe([this] { ShowLines(); });
    BindUnlocking();
    // The lines are shown again after the variant, because IslandView decides which empty slots to
    // show by the slot count of the active variant.
    _bindings += island.UsedVariantIndex.Subscribe([this](int variant) {
        _typedView->SetActiveVariant(variant);
        ShowLines();
    });
    _typedView->SetDetailsActive(_data->EnableProps);
    _bindings +=
        EventsManager::AddListener<GameQualityChangedGameEvent>([this](const GameQualityChangedGameEvent& event) {
            _typedView->SetDetailsActive(event.NewQualityLevel.PropsEnabled);
        });

    // An island with such a collection needs at least one line, since at throws on an empty list.
    if (const auto elements = GetComponent<IslandRegisteredElementsCollection>())
        elements->RegisterElements(island.AssemblyLines().at(0)->ManageableID());

    ShowRank(_data->Rank);
    _bindings += EventsManager::AddListener<PrestigeIncreasedGameEvent>(
        [this](const PrestigeIncreasedGameEvent& event) { ShowRank(event.PrestigeLevel); });
}

void IslandMediator::ClearMediatorData() {
    if (const auto elements = GetComponent<IslandRegisteredElementsCollection>()) elements->UnregisterElements();
    _bindings.Clear();
    _affordability.Dispose();
}

void IslandMediator::BindUnlocking() {
    AssemblyIsland& island = *_data->Island;
    const auto showPrice = [this] { _typedView->SetSoftUnlockCost(_data->Island->GetUnlockCostSoft()); };
    // An island that is already unlocked gets no price at first; a reset sets it whatever the
    // status.
    if (!island.Unlocked()) showPrice();
    _bindings += EventsManager::AddListener<ResetGameEvent>(showPrice);
    // The total is bound before the remaining time, since IslandView works out the bridge's fill
    // from both when the remaining time arrives.
    _bindings += island.TotalUnlockTimeSeconds.Subscribe(
        [this](float seconds) { _typedView->SetTotalUnlockTime(TimeSpan::FromSeconds(seconds)); });
    _bindings += island.UnlockRemainingTime.Subscribe(
        [this](float seconds) { _typedView->SetRemainingTime(TimeSpan::FromSeconds(seconds)); });

    // Another island's opening changes which one is the last.
    _bindings += EventsManager::AddListener<IslandLockStatusChangedGameEvent>([this] { ShowLockStatus(); });
    ShowLockStatus();
}

void IslandMediator::ShowLines() {
    const auto& lines = _data->Island->AssemblyLines();
    for (int i = 0; i < std::ssize(lines); ++i) _typedView->SetAssemblyLineUnlocked(i, lines[i]->Unlocked());
}

void IslandMediator::ShowLockStatus() {
    const LockStatus status = _data->Island->GetStatus();
    // Dropped whatever the new status is, or cash changes would go on updating the button state
    // after unlocking has begun.
    _affordability.Dispose();
    if (status == LockStatus::UnlockPossible) {
        _affordability =
            Systems::Get<AssemblySiteSystem>()->CurrentAssemblyCompany()->SoftCurrency.Subscribe([this](BigValue cash) {
                // The cost is read again at each change of cash, and an exact match is enough: 500
                // in cash pays a cost of 500.
                _typedView->SetIsPlayerEnableToUnlockSoft(_data->Island->GetUnlockCostSoft() <= cash);
            });
    }
    _typedView->SetIslandLockStatus(status);
    _typedView->SetIslandTrainStatus(status, _data->Site->GetLastUnlockedIsland().Idx() == _data->Island->Idx());
}

void IslandMediator::ShowRank(int rank) {
    const auto visible = std::ranges::count_if(_data->Site->GetAssemblyIslands(), [=](const auto& island) {
        return island->GetShouldBeVisibleThisRank(rank);
    });
    // With three islands visible at this rank, the one with Idx 2 is the last. This relies on
    // islands becoming visible in the order of Idx, from 0 without gaps.
    _typedView->SetIsLastIsland(visible == _data->Island->Idx() + 1);
    _typedView->SetNumUnlockedSlots(_data->Island->CountLinesVisibleAtRank(rank));
}
