#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/elements/AssemblyElement.h"
#include "economy/elements/IUnlockable.h"
#include "economy/line/ILineLogic.h"
#include "economy/line/ProductionTypeEnum.h"
#include "engine/core/Math.h"
#include "framework/values/ReactiveBigValue.h"

class AssemblyIsland;
class AssemblyLineCalculator;
class Booster;

// A stage. Each finished cycle is sold into its vault, where the takings wait for the train.
// Without a manager every cycle needs a tap; at level 0 it does nothing.
class AssemblyLine : public AssemblyElement, public IUnlockable {
    REFLECTED(AssemblyLine);

    AssemblyLine();
    ~AssemblyLine() override;

    void ReassignId(const AssemblyElementId& factoryId, int lineIndex);
    // Binds the line to its island, its prices and its booster; see AssemblySite::StartModel. `planChanged` is called
    // whenever SteadyUnit may answer otherwise.
    void InitLine(AssemblyIsland& island, std::function<void()> planChanged = {});
    // Back to locked, at level 0, with an empty vault.
    void Reset();
    Ref<AssemblyIsland> Island() const { return _island; }
    const std::string& ProductionTypeUniqueIdStr() const;

    // Unlocking goes through the site; see AssemblySiteSystem::UnlockAssemblyLine.
    LockStatus GetStatus() const override { return _lockStatus; }
    void SetStatusInstant(LockStatus status, bool notify) override;
    void StartUnlockProcess() override;
    BigValue GetUnlockCostSoft() const override;
    int GetUnlockCostHard() const override { return 0; }
    // For half a second after unlocking, during which nothing is produced.
    bool IsInBuildingAnimation() const { return _buildingTimeLeft > 0; }

    void SetLevel(int level, float multiplier) override;
    void RecalculateStats(int level) override;
    const AssemblyLineCalculator& Calculator() const;
    // At any level, with the present bonuses and boosters.
    float GetAssemblySpeed(int level) const;
    BigValue GetAssemblyUnitValue(int level) const;
    BigValue GetIncomePerSecond(int level) const;
    // RealIncomePerSecond with critical sales averaged in.
    BigValue GetTotalIncomePerSecond() const;
    double ExpectedCriticalMultiplier() const;

    void UpdateTick(float timeDelta) override;
    // The unit, while all that a tick does is what the site's tick does with it: move it on, and tick the line
    // only when it has finished a cycle. Null while the line needs its whole tick: being built, tapped, locked,
    // without a manager or with its booster running down.
    AssemblyUnit* SteadyUnit() const;
    // The player's tap; an automated line ignores it.
    void ManuallyActivateLine();
    void SellItems(int producedUnits, float multiplier);
    // Takes at most that much out of the vault, and returns what it took.
    BigValue CollectVault(BigValue maxCollection);
    // Fills the vault for time that was not ticked; returns the units produced.
    int OfflineGain(float seconds, std::span<const BoosterSpan> preciseBoosterValues,
                    float approximatedBoosterMultiplier);

    // Of the running cycle, 0 to 1.
    float Progress() const { return AssemblyUnits().front().Progress; }
    void SetProgress(float value);
    void RandomizeOutput();
    std::vector<float> CalculateSaveProgress() const;
    TimeSpan ProductionTimeLeft() const { return Logic().ProductionTimeLeft(); }
    std::span<AssemblyUnit> AssemblyUnits() const { return Logic().AssemblyUnits(); }
    int OutputUnits() const { return Logic().OutputUnits(); }
    const ReactiveProperty<int>& OutputUnitsObservable() const { return Logic().OutputUnitsObservable(); }
    int UnitsToPause() const { return Logic().UnitsToPause(); }
    void SetUnitsToPause(int units) { Logic().SetUnitsToPause(units); }

    // Null until the site has started. Shared by all lines of this production type.
    Booster* GetBooster() const { return _booster.get(); }
    void RenewBooster();
    void RecalculateLineBoosterMultiplier(bool recalculateStats);
    int LineBoosterMultiplier() const { return _lineBoosterMultiplier; }
    int GlobalBoosterMultiplier() const { return _globalBoosterMultiplier; }
    void SetGlobalBoosterMultiplier(int multiplier);
    int TotalBoosterMultiplier() const { return Logic().BoosterMultiplier(); }

private:
    // What each tick reads, side by side at the front of the line's own fields.
    mutable std::unique_ptr<ILineLogic> _lineLogic;
    std::shared_ptr<Booster> _booster;
    LockStatus _lockStatus = LockStatus::Locked;
    float _buildingTimeLeft = 0;

public:
    ReactiveProperty<bool> ProductionOngoing{true};

    ProductionTypeEnum ProductionTypeUniqueId{};
    // The company rank from which the line can be bought.
    int UnlockPrestige = 0;
    // Whether the first level starts a cycle by itself; the logic decides.
    bool instantProductionStart = true;

    // Where the train stops for it, in island space; and how far that is from the island's start, the site's start
    // and the line before.
    Vector3 AssemblySpacePosition{};
    float IslandDistance = 1;
    float TotalDistance = 1;
    float RelativeDistance = 1;

    // Cycles per second.
    ReactiveProperty<float> AssemblySpeed{1.f};
    ReactiveBigValue AssemblyUnitValue;
    // While it runs; that times the site multiplier; and that again, or 0 without a manager.
    ReactiveBigValue BaseIncomePerSecond;
    ReactiveBigValue IncomePerSecond;
    ReactiveBigValue RealIncomePerSecond;
    ReactiveBigValue UnlockCost;
    ReactiveBigValue AssemblyLineVault;
    // Each unit's progress as the save had it.
    std::vector<float> SavedProgress;

    // With the value, and whether any unit was critical.
    Event<BigValue, bool> UnitSold;
    Event<> AssemblyLineLockStatusChanged;
    // A tapped cycle has begun: once per cycle, however many taps.
    Event<> ManualCycleStarted;
    // A waiter has taken cash from here; the view answers with AssemblyTrain::GetCashParticleFromLine.
    Event<> SetCashParticleToTrain;

private:
    ILineLogic& Logic() const;
    void AddToVault(BigValue value, int units);

    void PlanChanged() const;

    Ref<AssemblyIsland> _island;
    Subscription _boosterChanged;
    std::function<void()> _planChanged;
    DisposableGroup _planInputs;
    int _globalBoosterMultiplier = 1;
    int _lineBoosterMultiplier = 1;

    // Keys of the statistics, kept so that a sale need not build them.
    mutable std::string _productionTypeUniqueIdStr;
    std::string _siteIdText;
    std::string _companyIdText;
};
