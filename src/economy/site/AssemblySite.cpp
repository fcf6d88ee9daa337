/*
 * Moves one site's economy forward and keeps the figures that describe it. ReassignId builds the
 * flat line list that nearly every other method walks, so it has to run before StartModel, which
 * subscribes to those lines and to the carriers. On a tick the lines earn, the trains and the
 * crane move, and three delivery records compare what arrived with what the figures promised.
 * Cargo enters the crane's store through LoadCraneWarehouse and becomes company cash in ShipCargo.
 * The per-second figures are cached behind one stale flag, and the HUD income, the carried share
 * and the hold-back checks all read them from that cache.
 */
#include "economy/site/AssemblySite.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/stats/PlayerStats.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "economy/transport/UnloadingQueue.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/DeepCopy.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "ui/localization/Localize.h"

namespace {

// How far apart along the track the bonus trains start.
constexpr int ShortestStartGap = 50;
constexpr int LongestStartGap = 100;

// Takes a view as well as a vector, so the same search can run from either end of the line list.
// The end is checked before the dereference, so no match gives null.
template <class Lines, class Predicate>
AssemblyLine* FirstLine(Lines&& lines, Predicate predicate) {
    const auto found = std::ranges::find_if(lines, predicate);
    return found == std::ranges::end(lines) ? nullptr : *found;
}

bool IsUnlocked(const AssemblyLine* line) { return line->Unlocked(); }
bool IsManaged(const AssemblyLine* line) { return line->Unlocked() && line->GetActiveManager(); }

// An amount of 100 in a cycle of 4 gives 25. A cycle time of zero or less gives 0 instead of a
// division by zero.
BigValue PerSecond(BigValue amount, float cycleTime) { return cycleTime > 0 ? amount / cycleTime : 0; }

// Holds a flag up for as long as it lives.
struct Raised {
    // The destructor puts the flag at false, not at its former value, so a second holder inside
    // the first would lower it too soon. TickLines therefore checks the flag before it makes one.
    explicit Raised(bool& flag) : flag(flag) { flag = true; }
    // A copy would lower the flag when it died, while the first holder still needed it up.
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;
    ~Raised() { flag = false; }
    bool& flag;
};

}  // namespace

// Just the number of bonus trains is described, not the trains: ReassignId makes them from the
// main train. The ids, the flat line list and the delivery records are absent too, as they are set
// up or restored by other calls.
DESCRIBE(AssemblySite) {
    type.Base<Object>()
        .Field("_siteNameLoca", &AssemblySite::_siteNameLoca)
        .Field("ProductionTypeCategoryEnum", &AssemblySite::ProductionTypeCategory)
        .Field("ProductionCategoryView", &AssemblySite::ProductionCategoryView)
        .Field("SiteBaseMultiplier", &AssemblySite::SiteBaseMultiplier)
        .Field("farBoundOffset", &AssemblySite::farBoundOffset)
        .Field("layout", &AssemblySite::_layout)
        .Field("AssemblyTrain", &AssemblySite::_assemblyTrain)
        .Field("bonusTrains", &AssemblySite::_bonusTrainCount)
        .Field("AssemblyCrane", &AssemblySite::_assemblyCrane)
        .Field("AssemblyIslands", &AssemblySite::_assemblyIslands);
}

// These three exist from construction on, so the getters can hand out references without a null
// check.
AssemblySite::AssemblySite()
    : _unloadingQueue(std::make_unique<UnloadingQueue>()),
      _assemblyTrain(std::make_unique<AssemblyTrain>()),
      _assemblyCrane(std::make_unique<AssemblyCrane>()) {}

// Defined here because the header only forward-declares the types behind the unique_ptrs, and
// deleting them needs the complete types.
AssemblySite::~AssemblySite() = default;

std::string AssemblySite::TranslatedSiteName() const { return Localize::Text(_siteNameLoca); }

bool AssemblySite::IsActive() const {
    const Ref<AssemblySiteSystem> system = Systems::Find<AssemblySiteSystem>();
    return system && system->CurrentAssemblySite() == this;
}

const SiteLayout& AssemblySite::Layout() const { return *_layout; }

// Gives the site and all its parts their ids and rebuilds the flat line list. The list holds plain
// pointers into the islands, which own the lines, so it must be rebuilt if an island's lines are
// ever replaced.
void AssemblySite::ReassignId(const AssemblyElementId& companyId, int siteIdx) {
    const auto id = AssemblyElementId::OfSite(companyId.company, siteIdx);
    _managerConfigCollection.ReassignId(id);
    _idText = id.ToString();
    _companyIdText = id.CompanyId().ToString();

    // Only the shortfall is copied, so a second call adds no trains. The copies have to exist
    // before GetAllTrains is walked below, or they would keep the ids of the train they were
    // copied from.
    while (std::ssize(_bonusAssemblyTrains) < _bonusTrainCount)
        _bonusAssemblyTrains.push_back(DeepCopy(*_assemblyTrain));
    for (AssemblyTrain* train : GetAllTrains()) train->ReassignId(id);
    _assemblyCrane->ReassignId(id);

    _sortedAssemblyLines.clear();
    for (const auto& island : _assemblyIslands) {
        island->Init(id.company);
        for (const auto& line : island->AssemblyLines()) {
            // The index is the list's size before the push, so it runs on across islands: with 3
            // lines on the first island and 2 on the second, the second island's lines get 3 and
            // 4.
            line->ReassignId(id, static_cast<int>(_sortedAssemblyLines.size()));
            _sortedAssemblyLines.push_back(line.get());
        }
    }
}

void AssemblySite::PopulateAllData(MoveAxis mainAxis) {
    const SiteLayout& layout = Layout();
    // The loop below indexes the layout's islands by the site's own count, so a shorter layout
    // would be read past its end. A site with no islands is refused as well.
    if (_assemblyIslands.empty() || layout.islands.size() != _assemblyIslands.size())
        throw DataError(fmt::format("{} lays out {} islands, but the site has {}", _layout.Path(),
                                    layout.islands.size(), _assemblyIslands.size()));
    for (int i = 0; i < std::ssize(_assemblyIslands); ++i)
        _assemblyIslands[i]->PopulateViewData(layout.islands[i], mainAxis, i);
    _assemblyCrane->PopulateViewData(layout.crane);
}

void AssemblySite::StartModel(AssemblyCompany& company) {
    if (_started) return;
    _company = &company;
    // The rank is applied silently and before anything is subscribed, so the lines and islands
    // have their statuses by the time they are initialised.
    ApplyRank(company.PrestigeLevel(), false);
    // The callback only raises a flag. The clocks are read again by TickLines, so a line may call
    // it at any moment, even in the midst of a walk.
    for (const auto& island : _assemblyIslands)
        for (const auto& line : island->AssemblyLines()) line->InitLine(*island, [this] { _lineClocksStale = true; });
    _figureInputs.Clear();
    const auto stale = [this] { _figuresStale = true; };
    for (AssemblyLine* line : _sortedAssemblyLines) {
        // A new manager, or new bonuses, come with a level that is set again.
        _figureInputs += line->RealIncomePerSecond.Subscribe(stale);
        _figureInputs += line->AssemblyElementUpgraded().Subscribe(stale);
    }
    _figureInputs += _assemblyTrain->Capacity.Subscribe(stale);
    _figureInputs += _assemblyTrain->CycleTime.Subscribe(stale);
    _figureInputs += _assemblyTrain->NumCars.Subscribe(stale);
    _figureInputs += _assemblyCrane->CapacityOfAll.Subscribe(stale);
    _figureInputs += _assemblyCrane->CycleTime.Subscribe(stale);
    _figuresStale = true;
    StartTrains(company.MainAxis());
    _assemblyCrane->InitCrane(*this);
    // Set last: until then UpdateTick does nothing and KnownFigures works its sums out at every
    // call.
    _started = true;
}

void AssemblySite::StartTrains(MoveAxis mainAxis) {
    _assemblyTrain->InitTrain(*this, mainAxis);
    int position = 0;
    // The gaps add up, so bonus trains with gaps of 60 and 80 start at 60 and 140 and do not run
    // on top of each other. The main train's position is not set here.
    for (const auto& train : _bonusAssemblyTrains) {
        train->InitTrain(*this, mainAxis);
        position += Random::Range(ShortestStartGap, LongestStartGap);
        train->TrainCurvePosition.SetValue(static_cast<float>(position));
    }
}

// The islands' statuses come before the unlockable line, because RefreshUnlockableLine passes over
// islands that are not unlocked. The rank is not stored: GetStatus goes by the one given to
// SetPrestigeLevel.
void AssemblySite::ApplyRank(int rank, bool notify) {
    for (const auto& island : _assemblyIslands)
        island->SetNumVisibleLinesOnIsland(island->CountLinesVisibleAtRank(rank));
    RecalculateAssemblyLinesPosition();
    RefreshIslandUnlockStatus(rank);
    RefreshUnlockableLine(rank, notify);
    for (AssemblyTrain* train : GetAllTrains()) train->ConfigureTrack();
}

// The site stays started, so its subscriptions live on and StartModel would return at once if
// called again. The unlockable line is picked after the islands have been reset, and the event
// goes out last, so its listeners find the site already reset.
void AssemblySite::Reset(int prestigeLevel) {
    for (const auto& island : _assemblyIslands) island->Reset();
    _assemblyCrane->Reset();
    _unloadingQueue->Clear();
    _waiters.Clear();
    _guards.Clear();
    _earned.Clear();
    for (AssemblyTrain* train : GetAllTrains()) train->Reset();
    RefreshUnlockableLine(prestigeLevel, false);
    EventsManager::SendEvent(ResetGameEvent());
}

void AssemblySite::Dispose() { _assemblyCrane->Dispose(); }

void AssemblySite::UpdateTick(float timeDelta) {
    if (!_started) return;
    TickLines(timeDelta);
    for (const auto& island : _assemblyIslands) island->UpdateTick(timeDelta);

    // The queue moves on before the trains and the crane, so they all see it as it stands for this
    // tick.
    _unloadingQueue->Advance(timeDelta);
    _assemblyTrain->UpdateTick(timeDelta);
    // With 3 cars, 2 bonus trains run beside the main one. The floor of 0 matters because a view
    // must not be asked to take a negative count.
    const int bonusTrainsInUse = std::max(_assemblyTrain->NumCars.Value() - 1, 0);
    for (const auto& train : _bonusAssemblyTrains | std::views::take(bonusTrainsInUse)) train->UpdateTick(timeDelta);
    _assemblyCrane->UpdateTick(timeDelta);
    // Each figure once a tick: a walk over the stages for their takings, and what the bar and the vault can carry.
    const BigValue toBar = BigValue::Min(LinesIncomePerSecond(), GetAllTrainsOutputPerSecond());
    const BigValue vault = GetCraneOutputPerSecond();
    // The waiters' record is ticked first because GuardsExpected reads its efficiency for the
    // guards' line below.
    _waiters.Tick(toBar, timeDelta);
    _guards.Tick(GuardsExpected(toBar, vault), timeDelta);
    _earned.Tick(BigValue::Min(toBar, vault), timeDelta);
}

// In the lines' order, as their whole ticks would be: a sale draws its critical units from the one random sequence.
void AssemblySite::TickLines(float timeDelta) {
    // A tick that a sale's listener asks for in the midst of this one walks the lines themselves.
    if (_tickingLines) {
        // The clock list is left alone here, since the outer walk is still iterating over it.
        // Raising the stale flag makes that walk ask each remaining line for its unit again.
        for (AssemblyLine* line : _sortedAssemblyLines) line->UpdateTick(timeDelta);
        _lineClocksStale = true;
        return;
    }
    const Raised ticking(_tickingLines);
    // The flag is lowered before the units are read, so a line that raises it during the reading
    // or the walk is not forgotten: the next tick rebuilds the list.
    if (std::exchange(_lineClocksStale, false)) {
        _lineClocks.clear();
        for (AssemblyLine* line : _sortedAssemblyLines) _lineClocks.push_back({line->SteadyUnit(), line});
    }
    for (LineClock& clock : _lineClocks) {
        // A sale's listeners may have changed what is left of this walk.
        if (_lineClocksStale) clock.unit = clock.line->SteadyUnit();
        if (clock.unit) {
            clock.unit->UpdateTick(timeDelta);
            // Most of the saving is here: a line in mid-cycle costs one addition to its unit and
            // is not ticked whole.
            if (clock.unit->Progress < 1) continue;
            // Moves it by nothing, and sells the finished cycles.
            clock.line->UpdateTick(0);
        } else {
            clock.line->UpdateTick(timeDelta);
        }
        // The whole tick may have changed which unit, if any, can be moved on its own, so it is
        // asked for again. A null unit sends the line through its whole tick next time.
        clock.unit = clock.line->SteadyUnit();
    }
}

auto AssemblySite::KnownFigures() const -> const Figures& {
    // Until the model starts, nothing tells of a change.
    if (!std::exchange(_figuresStale, !_started)) return _figures;
    // The sums below are added up in place, so they have to start from zero.
    _figures = {};
    for (const AssemblyLine* line : _sortedAssemblyLines) {
        _figures.income += line->GetTotalIncomePerSecond();
        _figures.realIncome += line->RealIncomePerSecond.Value();
    }
    // One train's rate times the cars: a capacity of 200 in a cycle of 4 gives 50, and 3 cars give
    // 150. The bonus trains are not asked, as they share the main train's level.
    _figures.trains = GetTrainOutputPerSecond() * _assemblyTrain->NumCars.Value();
    _figures.crane = PerSecond(_assemblyCrane->CapacityOfAll.Value(), _assemblyCrane->CycleTime.Value());
    return _figures;
}

// What the waiters really bring of what reaches the bar, as far as the guards' figure can take it.
BigValue AssemblySite::GuardsExpected(BigValue toBar, BigValue vault) const {
    // With 100 reaching the bar, a waiters' efficiency of 1.2 and a vault figure of 110, the
    // guards are expected to bring 110 and not 120.
    return BigValue::Min(toBar * _waiters.Efficiency(), vault);
}

// The booster is not applied here: the store holds raw cargo, and ShipCargo multiplies it when it
// is paid out.
void AssemblySite::LoadCraneWarehouse(BigValue cargo) {
    _waiters.Delivered(cargo);
    _assemblyCrane->WarehouseCargo.SetValue(_assemblyCrane->WarehouseCargo.Value() + cargo);
}

// Needs StartModel to have run, as that sets the company. The records take the cargo before the
// multiplier, because the figures they are measured against do not contain it: cargo of 100 at a
// multiplier of 2 counts as 100 there and pays 200. The event goes out after the cash is in.
void AssemblySite::ShipCargo(BigValue cargo) {
    _guards.Delivered(cargo);
    _earned.Delivered(cargo);
    const BigValue value = cargo * BoosterTotalGainMultiplier;
    PlayerStats& stats = *GameSettings::GetSetting<PlayerStats>();
    stats.UpdateValue(CollectedValueType::CraneTransported, value);
    _company->GainSoftCurrency(value);
    stats.UpdateValue(CollectedValueType::EarnSoftCurrencyFromId, value, true, _idText);
    stats.UpdateValue(CollectedValueType::EarnSoftCurrencyFromId, value, true, _companyIdText);
    EventsManager::SendEvent(
        CargoShippingGameEvent{.Cargo = cargo, .Site = this, .Multiplier = BoosterTotalGainMultiplier});
}

std::vector<AssemblyTrain*> AssemblySite::GetAllTrains() const {
    std::vector trains{_assemblyTrain.get()};
    for (const auto& train : _bonusAssemblyTrains) trains.push_back(train.get());
    return trains;
}

AssemblyIsland& AssemblySite::GetLastUnlockedIsland() const {
    for (const auto& island : _assemblyIslands | std::views::reverse)
        if (island->Unlocked()) return *island;
    // With no island unlocked the first one stands in. The call throws when the site has no
    // islands.
    return *_assemblyIslands.at(0);
}

AssemblyLine* AssemblySite::GetAssemblyLine(int idx) const {
    return idx >= 0 && idx < std::ssize(_sortedAssemblyLines) ? _sortedAssemblyLines[idx] : nullptr;
}

AssemblyLine* AssemblySite::GetUnlockedAssemblyLine(int index) const {
    AssemblyLine* line = GetAssemblyLine(index);
    return line && line->Unlocked() ? line : nullptr;
}

AssemblyLine* AssemblySite::GetLastUnlockedLine() const {
    return FirstLine(_sortedAssemblyLines | std::views::reverse, IsUnlocked);
}

AssemblyLine* AssemblySite::GetCurrentUnlockableLine() const {
    return FirstLine(_sortedAssemblyLines, std::not_fn(IsUnlocked));
}

AssemblyLine* AssemblySite::GetLastAssemblyLineToStop() const {
    return FirstLine(_sortedAssemblyLines | std::views::reverse, IsManaged);
}

std::vector<AssemblyLine*> AssemblySite::GetUnlockedLines() const {
    std::vector<AssemblyLine*> lines;
    std::ranges::copy_if(_sortedAssemblyLines, std::back_inserter(lines), IsUnlocked);
    return lines;
}

std::vector<AssemblyLine*> AssemblySite::GetManagedLines() const {
    std::vector<AssemblyLine*> lines;
    std::ranges::copy_if(_sortedAssemblyLines, std::back_inserter(lines), IsManaged);
    return lines;
}

int AssemblySite::GetNumUnlockedLines() const {
    return static_cast<int>(std::ranges::count_if(_sortedAssemblyLines, IsUnlocked));
}

// The index matters only for lines. A train is always the main one, whatever the index.
AssemblyElement* AssemblySite::GetManagable(AssemblyType type, int index) const {
    switch (type) {
        case AssemblyType::Line: return GetAssemblyLine(index);
        case AssemblyType::Train: return _assemblyTrain.get();
        case AssemblyType::Crane: return _assemblyCrane.get();
    }
    return nullptr;
}

std::vector<AssemblyElement*> AssemblySite::GetElements() const {
    std::vector<AssemblyElement*> elements{_assemblyTrain.get(), _assemblyCrane.get()};
    elements.insert(elements.end(), _sortedAssemblyLines.begin(), _sortedAssemblyLines.end());
    return elements;
}

// An index outside the list throws. A line that is already unlocked is left as it is, so its level
// is not put back to 1 and the statistic does not count it twice.
void AssemblySite::UnlockAssemblyLine(int index, int companyPrestige) {
    AssemblyLine& line = *_sortedAssemblyLines.at(index);
    if (line.Unlocked()) return;
    line.StartUnlockProcess();
    line.SetLevel(1, TotalSiteMultiplier());
    RefreshUnlockableLine(companyPrestige, true);
    RefreshIslandUnlockStatus(companyPrestige);
    GameSettings::GetSetting<PlayerStats>()->UpdateValue(CollectedValueType::BuildProductionLines, 1);
}

// Touches a single line: the first locked one on the unlocked islands, in order. The return leaves
// both loops, so later locked lines keep their status. A line with UnlockPrestige 3 becomes
// PrestigeLocked at rank 2 and UnlockPossible at rank 3.
void AssemblySite::RefreshUnlockableLine(int companyPrestigeLevel, bool notify) {
    for (const auto& island : _assemblyIslands) {
        if (!island->Unlocked()) continue;
        for (const auto& line : island->AssemblyLines()) {
            if (line->Unlocked()) continue;
            const bool tooEarly = companyPrestigeLevel < line->UnlockPrestige;
            return line->SetStatusInstant(tooEarly ? LockStatus::PrestigeLocked : LockStatus::UnlockPossible, notify);
        }
    }
}

// The first case that fits decides. A rank below the island's first line locks any island but the
// first, even one with unlocked lines. After that, the first island or one with an unlocked line
// is open, and an untouched island waits until the one before it is complete.
void AssemblySite::RefreshIslandUnlockStatus(int prestigeLevel) {
    bool previousIsComplete = false;
    for (const auto& island : _assemblyIslands) {
        const auto& lines = island->AssemblyLines();
        const auto unlocked = std::ranges::count_if(lines, &AssemblyLine::Unlocked);
        const bool isFirst = island->Idx() == 0;

        if (!isFirst && !lines.empty() && lines.front()->UnlockPrestige > prestigeLevel) {
            island->SetStatusInstant(LockStatus::Locked, false);
        } else if (isFirst || unlocked > 0) {
            island->SetStatusInstant(LockStatus::Unlocked, false);
        } else if (!previousIsComplete) {
            // When the island before is then completed, an island left in this status goes through
            // its unlock process. One that never had it is opened at once.
            island->SetStatusInstant(LockStatus::UnlockPossible, true);
        } else if (island->GetStatus() == LockStatus::UnlockPossible) {
            island->StartUnlockProcess();
        } else {
            island->SetStatusInstant(LockStatus::Unlocked, true);
        }
        // With 2 of 3 lines unlocked the next island has to wait. An island without lines counts
        // as complete.
        previousIsComplete = unlocked == std::ssize(lines);
    }
}

// A site without lines stays locked, although PrestigeUnlockLevel gives 0 for it: the list is
// checked first.
LockStatus AssemblySite::GetStatus() const {
    const bool open = !_sortedAssemblyLines.empty() && _prestigeLevel >= PrestigeUnlockLevel();
    return open ? LockStatus::Unlocked : LockStatus::PrestigeLocked;
}

int AssemblySite::PrestigeUnlockLevel() const {
    return _sortedAssemblyLines.empty() ? 0 : _sortedAssemblyLines.front()->UnlockPrestige;
}

void AssemblySite::RecalculateManagerBonuses(const ManagerBonuses& companyBonuses,
                                             const ManagerCalculator& calculator) {
    // The site's own managers are combined with the company's bonuses once, and the same result
    // goes to the crane, the trains and the lines. It is kept for FactoryBonuses until the next
    // call.
    _factoryBonuses = _managerConfigCollection.CombineBonuses(companyBonuses);
    _assemblyCrane->RecalculateManagerBonuses(_factoryBonuses, calculator);
    for (AssemblyTrain* train : GetAllTrains()) train->RecalculateManagerBonuses(_factoryBonuses, calculator);
    for (AssemblyLine* line : _sortedAssemblyLines) line->RecalculateManagerBonuses(_factoryBonuses, calculator);
}

// Each multiplier is set before the stats are worked out again at the unchanged level. The lines
// take whole multipliers only, so 2.5 counts as 2 for them, while the trains and the crane take
// 2.5.
void AssemblySite::SetTotalBooster(float multiplier) {
    for (AssemblyLine* line : _sortedAssemblyLines) {
        line->SetGlobalBoosterMultiplier(Math::TruncateToInt(multiplier));
        line->RecalculateStats(line->Level().Value());
    }
    for (AssemblyTrain* train : GetAllTrains()) {
        train->BoosterMultiplier.SetValue(multiplier);
        train->RecalculateStats(train->Level().Value());
    }
    _assemblyCrane->BoosterMultiplier.SetValue(multiplier);
    _assemblyCrane->RecalculateStats(_assemblyCrane->Level().Value());
    // The booster is in the value of the cargo already.
    BoosterTotalGainMultiplier = 1;
}

// The slowest step sets the income: lines at 120, trains at 90 and a crane at 100 give 90.
BigValue AssemblySite::GetIncomePerSecond() const {
    return BigValue::Min(BigValue::Min(LinesIncomePerSecond(), GetAllTrainsOutputPerSecond()),
                         GetCraneOutputPerSecond());
}

// Against the figures, which change only with the levels, rather than against the guards' share: that follows what
// the waiters have just brought, and would make the HUD's income jump with every tray.
BigValue AssemblySite::GetEarnedPerSecond() const { return GetIncomePerSecond() * _earned.Efficiency(); }

auto AssemblySite::GetDeliveryShares() const -> DeliveryShares {
    return {_waiters.Efficiency(), _guards.Efficiency(), _earned.Efficiency()};
}

void AssemblySite::RestoreDeliveryShares(const DeliveryShares& shares) {
    _waiters.Restore(shares.bar);
    _guards.Restore(shares.vault);
    _earned.Restore(shares.earned);
}

BigValue AssemblySite::GetBarCarriedPerSecond() const { return GetAllTrainsOutputPerSecond() * BarDeliveryShare(); }

BigValue AssemblySite::GetVaultCarriedPerSecond() const { return GetCraneOutputPerSecond() * VaultDeliveryShare(); }

namespace {

// Takings pile up as soon as the stages out-earn a carrier; by half as much again it is worth a word.
bool Outpaced(BigValue carrier, BigValue rest) {
    // The comparison is strict: with a carrier at 100, takings of 150 are still tolerated and 151
    // are not.
    constexpr double Tolerated = 1.5;
    return rest > carrier * Tolerated;
}

}  // namespace

// Strictly less here, but less or equal in VaultHoldsBack, so a tie goes to the vault and the two
// can never both be true.
bool AssemblySite::BarHoldsBack() const {
    const BigValue bar = GetBarCarriedPerSecond();
    return bar.mainValue < GetVaultCarriedPerSecond().mainValue && Outpaced(bar, GetTotalLinesIncomePerSecond());
}

bool AssemblySite::VaultHoldsBack() const {
    const BigValue vault = GetVaultCarriedPerSecond();
    return vault.mainValue <= GetBarCarriedPerSecond().mainValue && Outpaced(vault, GetTotalLinesIncomePerSecond());
}

double AssemblySite::CarriedShare(BigValue moreIncome) const {
    const BigValue lines = LinesIncomePerSecond() + moreIncome;
    // Without takings nothing can pile up, so the share is whole; this also keeps the division
    // below from dividing by zero.
    if (!(lines > BigValue())) return 1;
    const BigValue carried = BigValue::Min(GetBarCarriedPerSecond(), GetVaultCarriedPerSecond());
    // Carriers at 30 against lines at 40 give 0.75, and 20 more income lowers that to 0.5.
    // Carriers faster than the lines are cut to 1.
    return std::clamp(carried.mainValue / lines.mainValue, 0.0, 1.0);
}

BigValue AssemblySite::GetTotalLinesIncomePerSecond() const { return KnownFigures().realIncome; }

BigValue AssemblySite::GetTrainOutputPerSecond() const {
    return PerSecond(_assemblyTrain->Capacity.Value(), _assemblyTrain->CycleTime.Value());
}

BigValue AssemblySite::GetAllTrainsOutputPerSecond() const { return KnownFigures().trains; }

BigValue AssemblySite::GetCraneOutputPerSecond() const { return KnownFigures().crane; }

void AssemblySite::RecalculateAssemblyLinesPosition() {
    float islandStart = 0;
    float previous = 0;
    bool passedLockedLine = false;
    for (const auto& island : _assemblyIslands) {
        for (const auto& line : island->AssemblyLines()) {
            line->TotalDistance = islandStart + line->IslandDistance;
            line->RelativeDistance = line->TotalDistance - std::exchange(previous, line->TotalDistance);
            // An unlocked line behind a locked one is only logged; the positions are still set.
            if (line->Unlocked() && passedLockedLine)
                BridgeLog::LogError("Assembly lines are not unlocked in good order");
            passedLockedLine |= !line->Unlocked();
        }
        islandStart += island->TotalIslandDistance();
    }
}

// Adds up the islands before the given one, so index 0 gives 0. An index past the end gives the
// length of them all. It must not be negative.
float AssemblySite::GetDistanceToIsland(int islandIdx) const {
    float distance = 0;
    for (const auto& island : _assemblyIslands | std::views::take(islandIdx)) distance += island->TotalIslandDistance();
    return distance;
}

// With a first island 300 long and a locked second whose loop starts at z 200, the result is 400.
// With every island unlocked it is the full length.
float AssemblySite::GetDistanceToNextUnlockableIslandMiddle() const {
    float distance = 0;
    for (const auto& island : _assemblyIslands) {
        if (!island->Unlocked()) return distance + island->LoopStartPosition().z / 2;
        distance += island->TotalIslandDistance();
    }
    return distance;
}

// The line's rank is not checked, so one that is still PrestigeLocked is unlocked as well. The
// rank passed in only serves the refreshes afterwards.
int AssemblySite::UnlockNextAssemblyLine(int prestige) {
    const AssemblyLine* next = GetCurrentUnlockableLine();
    if (!next) throw std::logic_error("Every line of this site is unlocked");
    UnlockAssemblyLine(next->ManageableID().lineIndex, prestige);
    return next->ManageableID().lineIndex;
}

void AssemblySite::LockLastUnlockedLine() {
    if (AssemblyLine* last = GetLastUnlockedLine()) last->SetStatusInstant(LockStatus::Locked, true);
    // Rank 0 is passed, so the next line comes out as PrestigeLocked if its UnlockPrestige is
    // above 0.
    RefreshUnlockableLine(0, true);
}

void AssemblySite::LockLastIsland() {
    for (const auto& island : _assemblyIslands | std::views::reverse) {
        if (island->GetStatus() == LockStatus::Locked) continue;
        for (const auto& line : island->AssemblyLines()) line->SetStatusInstant(LockStatus::Locked, true);
        return;
    }
}

bool AssemblySite::ValidateLinesPrestige() const {
    // Finds the first line that asks for less than the one before it; equal ranks pass. For 1, 2,
    // 2, 1 the line logged is 3, counted from 0.
    const auto early = std::ranges::is_sorted_until(_sortedAssemblyLines, {}, &AssemblyLine::UnlockPrestige);
    if (early == _sortedAssemblyLines.end()) return true;
    BridgeLog::Log(
        fmt::format("Unlock prestige on line {} lesser than previous line", early - _sortedAssemblyLines.begin()),
        LogMessageType::EDITOR);
    return false;
}
