#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/elements/IUnlockable.h"
#include "economy/elements/IUpdate.h"
#include "economy/site/SiteLayout.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/events/GameEvent.h"
#include "framework/values/GameAxisVector.h"

class AssemblyLine;
class IslandCalculator;

// A stretch of a site's track with a row of lines. The first is always open; the site opens each further one when
// the one before is complete.
class AssemblyIsland : public Object, public IUnlockable, public IUpdate {
    REFLECTED(AssemblyIsland);

    AssemblyIsland();
    // With a new, locked line in each slot.
    AssemblyIsland(const IslandLayout& layout, MoveAxis mainIslandAxis);
    ~AssemblyIsland() override;

    void Init(std::string companyName) { _companyName = std::move(companyName); }
    // Takes the variants, and puts the lines into their slots. Throws when there are too few slots.
    void PopulateViewData(const IslandLayout& layout, MoveAxis mainIslandAxis, int islandIdx);
    void Reset();

    int Idx() const { return _idx; }
    const std::vector<std::unique_ptr<AssemblyLine>>& AssemblyLines() const { return _assemblyLines; }

    LockStatus GetStatus() const override { return _lockStatus; }
    void SetStatusInstant(LockStatus status, bool notify) override;
    // Starts the countdown, which UpdateTick runs down.
    void StartUnlockProcess() override;
    bool IsDuringUnlock() const { return _lockStatus == LockStatus::DuringUnlock; }
    void UpdateTick(float timeDelta) override;
    BigValue GetUnlockCostSoft() const override;
    int GetUnlockCostHard() const override;
    const IslandCalculator& Calculator() const;

    // How many of its lines can be bought by that rank.
    int CountLinesVisibleAtRank(int rank) const;
    bool GetShouldBeVisibleThisRank(int rank) const { return CountLinesVisibleAtRank(rank) > 0; }
    // Picks the smallest variant that has room for them; throws when none has.
    void SetNumVisibleLinesOnIsland(int numLines);

    const IslandLayout& Layout() const { return _layout; }
    const IslandVariantData& CurrentVariant() const;
    float TotalIslandDistance() const { return CurrentVariant().TotalIslandDistance; }
    const std::vector<SplinePoint>& TrackRoutePoints() const { return CurrentVariant().TrackRoutePoints; }
    Vector3 LoopStartPosition() const { return CurrentVariant().LoopStartPosition; }
    Vector3 LoopEndPosition() const { return CurrentVariant().LoopEndPosition; }

    // Picks the scenery.
    int IslandProductionCategoryView = 0;
    ReactiveProperty<float> UnlockRemainingTime{0.f};
    ReactiveProperty<float> TotalUnlockTimeSeconds{5.f};
    ReactiveProperty<int> UsedVariantIndex{0};

private:
    int _idx = 0;
    LockStatus _lockStatus = LockStatus::Locked;
    std::vector<std::unique_ptr<AssemblyLine>> _assemblyLines;
    IslandLayout _layout;
    std::string _companyName;
};

struct IslandLockStatusChangedGameEvent : GameEvent {
    explicit IslandLockStatusChangedGameEvent(Ref<AssemblyIsland> island) : Island(std::move(island)) {}

    Ref<AssemblyIsland> Island;
};
