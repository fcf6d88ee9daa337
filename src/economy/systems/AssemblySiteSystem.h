#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/elements/AssemblyElementId.h"
#include "economy/line/ILineLogic.h"
#include "economy/systems/IInputCommandsHandlerSystem.h"
#include "engine/core/async/Task.h"
#include "framework/events/GameEvent.h"
#include "framework/systems/GameSystem.h"

class AssemblyCompany;
class AssemblyLine;
class AssemblySite;
class CurrencyContractBase;
class TimeSystem;
class TotalIncomeWrapper;
struct ManagerId;
enum class AssemblyPanelType;
enum class ProductionTypeCategoryEnum;

struct AssemblySiteSelectedGameEvent : GameEvent {
    int SelectedSiteIndex = 0;
    Ref<AssemblySite> SelectedSite;
};

// A company has loaded that is not the one this system had before.
struct AssemblyCompanyChangedGameEvent : GameEvent {
    Ref<AssemblyCompany> NewCompany;
};

struct TimeWarpGameEvent : GameEvent {
    // What was paid for, and what the selected site was ticked by for show.
    float TrueJumpSeconds = 0;
    float ViewJumpSeconds = 0;
    BigValue GainedCash;
};

// Owns the company being played: loads and saves it, advances it by the game clock, pays for time away, and ranks it
// up. It also knows which site and line the player has selected.
class AssemblySiteSystem : public UpdatedSystem, public IInputCommandsHandlerSystem {
    REFLECTED(AssemblySiteSystem);

    // In seconds: a longer gap between frames counts as time away; and a still longer one is shown in a window.
    static constexpr float OFFLINE_GAIN_MIN_DELTA = 5;
    static constexpr float OFFLINE_GAIN_POPUP_MIN_DELTA = 120;
    static constexpr const char* AssemblyCompanyContainerName = "AssemblyCompany";
    static constexpr const char* AssemblySiteContainerName = "AssemblySite";

    AssemblySiteSystem();
    ~AssemblySiteSystem() override;

    void AwakeSystem() override;
    void RemoveSystem() override;
    int RemoveOrder() const override { return -1; }
    void UpdateSystem() override { UpdateActiveAssembly(); }
    void UpdateActiveAssembly();

    // Starts and builds one site a frame. The statistics and line boosters must have been loaded.
    Task<> LoadAssemblyCompany(Ref<AssemblyCompany> companyTemplate, bool loadLockedSites = false);
    // The company's bundles, then the pictures of its managers and stages in the clubs shown at that rank.
    Task<> PreloadBundleAssetsForCompany(int rank);
    // Pays out the pending contracts first; with `carryingWhatIsHeld`, all but those that such a save carries as they
    // stand.
    Task<> Save(bool carryingWhatIsHeld = false);
    // The contract is paid at the next save, or when the system is removed, unless it was paid before. One that
    // `mayBeCarried` is left to be collected by a save that carries what is held (the welcome back's, which the
    // launch's first save and the save for the save's question carry, see AssemblyCompany::HoldUncollected).
    void AddContract(std::shared_ptr<CurrencyContractBase> contract, bool mayBeCarried = false);

    // Empty before the first load.
    Ref<AssemblyCompany> CurrentAssemblyCompany() const { return _currentAssemblyCompany; }
    Ref<AssemblySite> CurrentAssemblySite() const { return _currentAssemblySite; }
    int CurrentAssemblySiteIndex() const { return _currentSiteIndex; }
    // The selected site's; replaced before each AssemblySiteSelectedGameEvent.
    Ref<TotalIncomeWrapper> TotalIncome() const;
    // The scene object under which the sites are built.
    Ref<SceneObject> AssemblyCompanyParent() const { return _assemblyCompanyParent; }
    // Emptied when another company loads.
    DisposableGroup& CompanyDisposables() { return _companyDisposables; }

    // The selection changes at once; the tasks end when the camera has arrived.
    Task<> SelectSite(int index);
    bool TrySwitchSite(int step) override;
    bool TrySwitchSite(ProductionTypeCategoryEnum category);
    int AssemblySiteOffset() const override;
    Task<> FocusTo(int siteIndex, AssemblyType type, int lineIndex, bool moveXAxis, Vector2 screenPosition,
                   bool changeFov);
    Task<> FocusTo(AssemblyType type, int lineIndex, bool moveXAxis, Vector2 screenPosition, bool changeFov);
    // The camera target of that element's view; empty when it has none.
    Ref<SceneObject> GetObjectById(const AssemblyElementId& id) const;

    // Opens the line's window, unless it is locked.
    bool TrySelectLine(int index) override;
    bool TrySelectLine(AssemblyLine& line);
    int SelectedLineIndex() const override { return _selectedLineIndex; }
    // The caller has taken the price.
    void UnlockAssemblyLine(int lineIndex);
    void UnlockAssemblyLine(int siteIndex, int lineIndex);
    void ResetAssembly();
    void OnLineBoostVersionChangeHandler(AssemblyPanelType version);

    // Whether any line is open to earn while the player is away.
    bool HaveIdleGain() const;
    // Pays a quarter of what the time since the last save, or the time given, would have earned.
    void GrantUserOfflineGain(bool showWindow, std::optional<TimeSpan> forcedDifference = {});
    // Pays the time away that the club owes and that is due (see AssemblyCompany::OweTimeAway), in the welcome back.
    void PayOwedTimeAway();
    // Earns that time in full. Unless `gainInstantly`, paying the cash is up to the caller.
    OfflineProduction TimeWarp(float seconds, bool updateBoosters, bool gainInstantly);

    // The whole rank-up: objectives, the company, the chest and, where needed, the reload.
    void TryIncreasePrestige(bool reset);
    void IncreasePrestige(bool reset);
    // An event ranks up by itself as soon as enough objectives are claimed.
    bool CanAutoRankUp() const;
    bool TryAutoRankUp();

    // For testers: the economy's clock. While paused, time is dropped; Tick() lets one frame through.
    bool Pause() const { return _pause; }
    void SetPause(bool pause) { _pause = pause; }
    void Tick() { _tick = true; }
    float FixedTick() const { return _fixedTick; }
    void SetFixedTick(float seconds) { _fixedTick = seconds; }
    // Economy ticks per frame, each with the frame's time step: 1 to 10.
    int TimeFactor() const { return _timeFactor; }
    void SetTimeFactor(int ticksPerFrame);

    ReactiveProperty<bool> CanShowManagerUpgrade{true};

protected:
    virtual void OpenLineWindow(AssemblyLine& line);

private:
    // Holds the time since another device's save, which that device may be playing, instead of paying it.
    void OweTimeAway(AssemblyCompany& company, DateTime now);
    // At a load: the owed time that the save carries for this very device.
    void PayOwedTimeOfThisDevice(AssemblyCompany& company, bool showWindow);
    // A conflict with another device's save was decided: keeping this side pays what it owes for other devices'
    // time, taking the cloud's drops it with this side.
    void SettleOwedTimeAway(bool tookTheCloud);
    void UnloadCompany();
    void RestoreCompany(const AssemblyCompany& companyTemplate);
    void BuildSite(int index, bool allowBatching);
    void SubscribeToCompany();
    void HireWithFirstCards(const ManagerId& id, int count);
    void ObjectiveClaimedHandler();
    void PayContracts(bool carriedToo = true);
    Task<> ReloadAfterCelebration();

    Ref<AssemblyCompany> _currentAssemblyCompany;
    Ref<AssemblySite> _currentAssemblySite;
    int _currentSiteIndex = 0;
    int _selectedLineIndex = 0;
    std::unique_ptr<TotalIncomeWrapper> _totalIncome;
    Ref<SceneObject> _assemblyCompanyParent;
    DisposableGroup _companyDisposables;
    std::vector<std::shared_ptr<CurrencyContractBase>> _contracts;
    // Those that a save which carries what is held leaves unpaid.
    std::vector<std::shared_ptr<CurrencyContractBase>> _carriedContracts;

    Ref<TimeSystem> _timeSystem;
    DateTime _lastDateTime;
    int _timeFactor = 1;
    bool _pause = false;
    bool _tick = false;
    float _fixedTick = 0;
};
