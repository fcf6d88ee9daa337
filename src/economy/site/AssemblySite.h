#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/elements/IUnlockable.h"
#include "economy/elements/IUpdate.h"
#include "economy/line/ProductionTypeEnum.h"
#include "economy/managers/ManagerBonuses.h"
#include "economy/managers/ManagerConfigCollection.h"
#include "economy/site/DeliveryRecord.h"
#include "engine/core/Content.h"
#include "engine/core/rx/ReactiveProperty.h"
#include "framework/events/GameEvent.h"
#include "framework/values/GameAxisVector.h"

class AssemblyCompany;
class AssemblyCrane;
class AssemblyElement;
class AssemblyIsland;
class AssemblyLine;
class AssemblyTrain;
class AssemblyUnit;
class ManagerCalculator;
class SiteLayout;
class UnloadingQueue;

// One club: its islands of lines, its trains and its cranes, ticked in that order. What the cranes ship becomes the
// company's cash. The pointers it hands out hold while the site lives; keep them as Refs.
class AssemblySite : public Object, public IUpdate, public IUnlockable {
    REFLECTED(AssemblySite);

    AssemblySite();
    ~AssemblySite() override;

    const AssemblyElementId& ManageableID() const { return _managerConfigCollection.ManagableID(); }
    const std::string& SiteNameLoca() const { return _siteNameLoca; }
    std::string TranslatedSiteName() const;
    // Whether it is the site that the player is looking at.
    bool IsActive() const;
    const SiteLayout& Layout() const;

    // Loading, in this order. StartModel lays the site out and sets it going; it needs no view and runs only once.
    void ReassignId(const AssemblyElementId& companyId, int siteIdx);
    void PopulateAllData(MoveAxis mainAxis);
    void StartModel(AssemblyCompany& company);
    bool IsStarted() const { return _started; }
    // Shows the lines that the rank brings, and works out what can be unlocked.
    void ApplyRank(int rank, bool notify);
    // Locks all lines and takes the transport back to level 1, as a rank-up does.
    void Reset(int prestigeLevel);
    void Dispose();

    // Does nothing until the site has started.
    void UpdateTick(float timeDelta) override;
    void LoadCraneWarehouse(BigValue cargo);
    void ShipCargo(BigValue cargo);
    UnloadingQueue& GetUnloadingQueue() const { return *_unloadingQueue; }

    AssemblyTrain& GetAssemblyTrain() const { return *_assemblyTrain; }
    // They share the main train's level and managers; one runs for each car beyond the first.
    const std::vector<std::unique_ptr<AssemblyTrain>>& GetBonusAssemblyTrains() const { return _bonusAssemblyTrains; }
    // The main train, then the bonus trains.
    std::vector<AssemblyTrain*> GetAllTrains() const;
    AssemblyCrane& GetAssemblyCrane() const { return *_assemblyCrane; }
    const std::vector<std::unique_ptr<AssemblyIsland>>& GetAssemblyIslands() const { return _assemblyIslands; }
    AssemblyIsland& GetLastUnlockedIsland() const;

    // All lines, by index. The single lookups give null when there is no such line.
    const std::vector<AssemblyLine*>& SortedAssemblyLines() const { return _sortedAssemblyLines; }
    AssemblyLine* GetAssemblyLine(int idx) const;
    AssemblyLine* GetUnlockedAssemblyLine(int index) const;
    AssemblyLine* GetLastUnlockedLine() const;
    AssemblyLine* GetCurrentUnlockableLine() const;
    AssemblyLine* GetLastAssemblyLineToStop() const;
    std::vector<AssemblyLine*> GetUnlockedLines() const;
    std::vector<AssemblyLine*> GetManagedLines() const;
    int GetNumUnlockedLines() const;
    AssemblyElement* GetManagable(AssemblyType type, int index) const;
    // The main train, the cranes and the lines.
    std::vector<AssemblyElement*> GetElements() const;

    // The caller has taken the price.
    void UnlockAssemblyLine(int index, int companyPrestige);
    void RefreshUnlockableLine(int companyPrestigeLevel, bool notify);
    void RefreshIslandUnlockStatus(int prestigeLevel);

    // A site is open from the rank of its first line on; there is nothing to buy.
    LockStatus GetStatus() const override;
    void SetStatusInstant(LockStatus, bool) override {}
    void StartUnlockProcess() override {}
    BigValue GetUnlockCostSoft() const override { return 0; }
    int GetUnlockCostHard() const override { return 0; }
    int PrestigeUnlockLevel() const;
    void SetPrestigeLevel(int rank) { _prestigeLevel = rank; }

    ManagerConfigCollection& GetManagerConfigCollection() { return _managerConfigCollection; }
    const ManagerConfigCollection& GetManagerConfigCollection() const { return _managerConfigCollection; }
    void RecalculateManagerBonuses(const ManagerBonuses& companyBonuses, const ManagerCalculator& calculator);
    const ManagerBonuses& FactoryBonuses() const { return _factoryBonuses; }
    // The company's booster.
    void SetTotalBooster(float multiplier);
    float TotalSiteMultiplier() const { return SiteBaseMultiplier.Value(); }

    // What gets through: the least of the automated lines, the trains and the cranes.
    BigValue GetIncomePerSecond() const;
    // What the vault has really been gaining of late: the HUD's income.
    BigValue GetEarnedPerSecond() const;
    // What the waiters, and the guards, have really been carrying of late against what their figures promise: times
    // their "Carried". Once the tables are full the waiters fill their trays at the first stages and turn back well
    // before the end, so they may bring several times their figure; guards who have to take turns bring less.
    double BarDeliveryShare() const { return _waiters.Efficiency(); }
    double VaultDeliveryShare() const { return _guards.Efficiency(); }
    // Those two and the HUD's, as the save keeps them; see DeliveryRecord::Restore.
    struct DeliveryShares {
        double bar = 1;
        double vault = 1;
        double earned = 1;
    };
    DeliveryShares GetDeliveryShares() const;
    void RestoreDeliveryShares(const DeliveryShares& shares);
    // Their figures corrected by those shares: what each could carry, as far as they have shown it.
    BigValue GetBarCarriedPerSecond() const;
    BigValue GetVaultCarriedPerSecond() const;
    BigValue GetTotalLinesIncomePerSecond() const;
    BigValue GetTrainOutputPerSecond() const;
    BigValue GetAllTrainsOutputPerSecond() const;
    BigValue GetCraneOutputPerSecond() const;
    // The share of the automated lines' takings that the trains and the cranes carry away, from 0 to 1, as they have
    // been doing of late; with `moreIncome` added to the lines, as after an upgrade. The rest piles up on the tables.
    double CarriedShare(BigValue moreIncome = {}) const;
    // Whether the waiters, or the guards, hold the club back far enough for the player to be told: they are the
    // slower carriers, and the stages make half as much again as they take. Never both: the slower is the one to
    // upgrade first.
    bool BarHoldsBack() const;
    bool VaultHoldsBack() const;

    void RecalculateAssemblyLinesPosition();
    // Where that island starts.
    float GetDistanceToIsland(int islandIdx) const;
    float GetDistanceToNextUnlockableIslandMiddle() const;

    // For testers. UnlockNextAssemblyLine returns the line's index, and throws when all are unlocked.
    int UnlockNextAssemblyLine(int prestige);
    void LockLastUnlockedLine();
    void LockLastIsland();
    // No line unlocks at a lower rank than the one before it.
    bool ValidateLinesPrestige() const;

    ProductionTypeCategoryEnum ProductionTypeCategory = ProductionTypeCategoryEnum::None;
    // The biome.
    int ProductionCategoryView = 0;
    ReactiveProperty<float> SiteBaseMultiplier{1.f};
    float BoosterTotalGainMultiplier = 1;
    // How much further than its end the camera may go.
    float farBoundOffset = 100;

private:
    void StartTrains(MoveAxis mainAxis);
    void TickLines(float timeDelta);
    // Every line's, automated or not.
    BigValue LinesIncomePerSecond() const { return KnownFigures().income; }
    BigValue GuardsExpected(BigValue toBar, BigValue vault) const;

    std::string _siteNameLoca;
    Asset<SiteLayout> _layout;
    ManagerConfigCollection _managerConfigCollection;
    ManagerBonuses _factoryBonuses;
    std::string _idText;
    std::string _companyIdText;
    int _prestigeLevel = 0;
    bool _started = false;
    Ref<AssemblyCompany> _company;

    std::unique_ptr<UnloadingQueue> _unloadingQueue;
    std::vector<std::unique_ptr<AssemblyIsland>> _assemblyIslands;
    std::vector<AssemblyLine*> _sortedAssemblyLines;
    // What the tick reads of each line, side by side: a line's own fields lie far apart, behind values that seldom
    // change. A line with a unit is only moved on; it is ticked whole when it has finished a cycle.
    struct LineClock {
        AssemblyUnit* unit = nullptr;
        AssemblyLine* line = nullptr;
    };
    std::vector<LineClock> _lineClocks;
    // Set by any line whose SteadyUnit may have changed; the clocks are read again before they are used.
    bool _lineClocksStale = true;
    bool _tickingLines = false;
    // The figures that a tick and the HUD want every frame: the lines' incomes summed, with and without critical
    // sales, and what the waiters and the guards can carry. They change only with a line's income, level or manager
    // and with the carriers' levels and boosters, so they are worked out again only after one of those
    // has changed: reading every line and carrier for them cost more than the rest of a quiet club's tick.
    struct Figures {
        BigValue income;
        BigValue realIncome;
        BigValue trains;
        BigValue crane;
    };
    const Figures& KnownFigures() const;
    mutable Figures _figures;
    mutable bool _figuresStale = true;
    // Whatever the figures follow; watched from the start of the model on.
    DisposableGroup _figureInputs;
    std::unique_ptr<AssemblyTrain> _assemblyTrain;
    int _bonusTrainCount = 0;
    std::vector<std::unique_ptr<AssemblyTrain>> _bonusAssemblyTrains;
    std::unique_ptr<AssemblyCrane> _assemblyCrane;
    // From the stages to the vault's store, and from there to the cash; and the cash against the least of the figures.
    DeliveryRecord _waiters;
    DeliveryRecord _guards;
    DeliveryRecord _earned;
};

// The cranes have turned cargo into cash.
struct CargoShippingGameEvent : GameEvent {
    // Before the multiplier.
    BigValue Cargo;
    Ref<AssemblySite> Site;
    float Multiplier = 1;
};

// A site has gone back to its start; sent once for each.
struct ResetGameEvent : GameEvent {};
