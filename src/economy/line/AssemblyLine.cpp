/*
 * Turns finished production cycles into cash in a vault and keeps the line's speed, prices and
 * income figures current. ReassignId gives the line its address, which prices and statistics
 * depend on, and InitLine then binds it to its island and booster. Ticks are passed to a line
 * logic object that is made on first use. SellItems and OfflineGain both end in AddToVault, which
 * also feeds the statistics, and CollectVault takes the cash out again. Changes of level, status
 * or booster are reported through PlanChanged, so that a cached answer of SteadyUnit can be
 * renewed.
 */
#include "economy/line/AssemblyLine.h"

#include "economy/boosters/BoosterSettings.h"
#include "economy/calculators/AssemblyLineCalculator.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/EditorLineLogic.h"
#include "economy/line/IReveZirizFactory.h"
#include "economy/managers/ManagerBonuses.h"
#include "economy/site/AssemblyIsland.h"
#include "economy/stats/PlayerStats.h"
#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"

namespace {

constexpr float BuildingSeconds = 0.5f;
constexpr double LowestPrice = 0.01;

// Draws once for each unit, so the count varies around units times chance. A chance of zero or
// less ends the loop before any draw.
int CountCriticalUnits(int units, float chance) {
    int critical = 0;
    for (int i = 0; i < units && chance > 0; ++i) critical += Random::Value() < chance;
    return critical;
}

}  // namespace

DESCRIBE(AssemblyLine) {
    type.Base<AssemblyElement>()
        .Field("ProductionTypeUniqueId", &AssemblyLine::ProductionTypeUniqueId)
        .Field("UnlockPrestige", &AssemblyLine::UnlockPrestige);
}

AssemblyLine::AssemblyLine() : AssemblyElement(AssemblyType::Line, 0) {}

AssemblyLine::~AssemblyLine() = default;

// Const because plain getters such as Progress come through here, and the first of them may be the
// one that creates the logic.
ILineLogic& AssemblyLine::Logic() const {
    if (!_lineLogic) {
        const Ref<IReveZirizFactory> factory = Systems::TryGet<IReveZirizFactory>();
        _lineLogic =
            factory ? factory->CreateLineLogic(const_cast<AssemblyLine&>(*this)) : std::make_unique<EditorLineLogic>();
        // The multiplier may have been set before the logic existed, so a new logic is given the
        // present one.
        _lineLogic->SetBoosterMultiplier(_globalBoosterMultiplier);
    }
    return *_lineLogic;
}

void AssemblyLine::ReassignId(const AssemblyElementId& factoryId, int lineIndex) {
    SetId(AssemblyElementId::OfLine(factoryId.company, factoryId.factoryIndex, lineIndex));
    // AddToVault files sales under these texts, so they have to change together with the id.
    _siteIdText = factoryId.SiteId().ToString();
    _companyIdText = factoryId.CompanyId().ToString();
}

void AssemblyLine::InitLine(AssemblyIsland& island, std::function<void()> planChanged) {
    _island = &island;
    InitUpgrades();
    // Works the stats out for the level the line already has, with a site multiplier of 1 until
    // the site sets its own.
    SetLevel(Level().Value(), 1);
    _booster = GameSettings::GetSetting<BoosterSettings>()->GetLineBooster(ProductionTypeUniqueIdStr());
    _boosterChanged = _booster->Changed.Subscribe([this] {
        PlanChanged();
        RecalculateLineBoosterMultiplier(true);
    });
    RecalculateLineBoosterMultiplier(true);
    // Stored only now, so that the steps above do not call it on a first InitLine.
    _planChanged = std::move(planChanged);
    // Without this a second InitLine would leave the old subscriptions in place and report each
    // change twice.
    _planInputs.Clear();
    // Whoever sets them, a save's restore or a reset included.
    _planInputs += Level().Subscribe([this] { PlanChanged(); });
    _planInputs += ProductionOngoing.Subscribe([this] { PlanChanged(); });
}

void AssemblyLine::PlanChanged() const {
    // Empty before InitLine, and afterwards too if the caller gave none.
    if (_planChanged) _planChanged();
}

void AssemblyLine::Reset() {
    _lockStatus = LockStatus::Locked;
    _buildingTimeLeft = 0;
    PlanChanged();
    AssemblyLineVault.SetValue(0);
    SavedProgress.clear();
    Level().SetValue(0);
    // A line that was never bound to an island has no set-up logic or stats to bring back.
    if (!_island) return;
    Logic().Reset();
    // The level is already 0 here, so SetLevel also rewinds the cycle and puts ProductionOngoing
    // back to its starting value.
    SetLevel(0, Multiplier());
}

const std::string& AssemblyLine::ProductionTypeUniqueIdStr() const {
    // The name is kept from the first call on, so ProductionTypeUniqueId has to be set before
    // anyone asks for it.
    if (_productionTypeUniqueIdStr.empty()) _productionTypeUniqueIdStr = Enum::Name(ProductionTypeUniqueId);
    return _productionTypeUniqueIdStr;
}

void AssemblyLine::SetStatusInstant(LockStatus status, bool notify) {
    _lockStatus = status;
    // Reported even when notify is false, since a silent change of status can alter SteadyUnit's
    // answer just as well.
    PlanChanged();
    if (notify) AssemblyLineLockStatusChanged();
}

void AssemblyLine::StartUnlockProcess() {
    // Set ahead of the status, so that listeners to the status change already find the line in its
    // building animation.
    _buildingTimeLeft = BuildingSeconds;
    SetStatusInstant(LockStatus::Unlocked, true);
}

BigValue AssemblyLine::GetUnlockCostSoft() const {
    const AssemblyElementId& id = ManageableID();
    // A price of 100 with a discount multiplier of 2 costs 50. The lower bound keeps a very small
    // price from reaching zero.
    return BigValue::Max(Calculator().GetUnlockCostSoftCurrency(id.factoryIndex, id.lineIndex) / DiscountMultiplier(),
                         LowestPrice);
}

// A new manager comes this way too.
void AssemblyLine::SetLevel(int level, float multiplier) {
    // Tested before the base class receives the new level: going from 0 to 1 starts a fresh cycle,
    // while going from 1 to 2 leaves the running one where it is.
    if (Level().Value() == 0) {
        Logic().ForceInterval(0);
        ProductionOngoing.SetValue(instantProductionStart);
    }
    AssemblyElement::SetLevel(level, multiplier);
    // A new manager can change SteadyUnit's answer while the level stays the same, so the
    // subscription to Level is not enough.
    PlanChanged();
}

void AssemblyLine::RecalculateStats(int level) {
    // The order matters from here on: the units and the income figures read the speed and unit
    // value that were set just before them.
    UnlockCost.SetValue(GetUnlockCostSoft());
    AssemblySpeed.SetValue(GetAssemblySpeed(level));
    for (AssemblyUnit& unit : AssemblyUnits()) unit.UpdateSpeed(AssemblySpeed.Value());
    AssemblyUnitValue.SetValue(GetAssemblyUnitValue(level));
    BaseIncomePerSecond.SetValue(AssemblyUnitValue.Value() * AssemblySpeed.Value() * _globalBoosterMultiplier *
                                 _lineBoosterMultiplier);
    IncomePerSecond.SetValue(BaseIncomePerSecond.Value() * Multiplier());
    // A line that waits for taps has no dependable income, so it counts as 0 here whatever it
    // could earn.
    RealIncomePerSecond.SetValue(IsAutomated() ? IncomePerSecond.Value() : 0);
}

const AssemblyLineCalculator& AssemblyLine::Calculator() const { return CompanySettings().GetAssemblyLineCalculator(); }

float AssemblyLine::GetAssemblySpeed(int level) const {
    return Calculator().GetAssemblySpeed(ManageableID().factoryIndex, ManageableID().lineIndex, level);
}

BigValue AssemblyLine::GetAssemblyUnitValue(int level) const {
    if (level == 0) return 0;
    return Calculator().GetUnitValue(ManageableID().factoryIndex, ManageableID().lineIndex, level) *
           CombinedBonuses().ProductionBoostMultiplier() * Multiplier();
}

BigValue AssemblyLine::GetIncomePerSecond(int level) const {
    return GetAssemblyUnitValue(level) * GetAssemblySpeed(level) * _globalBoosterMultiplier * _lineBoosterMultiplier;
}

BigValue AssemblyLine::GetTotalIncomePerSecond() const {
    return RealIncomePerSecond.Value() * ExpectedCriticalMultiplier();
}

double AssemblyLine::ExpectedCriticalMultiplier() const {
    const ManagerBonuses& bonuses = CombinedBonuses();
    // The average worth of a unit: with a chance of 0.1 and critical units worth 5 times as much,
    // 1 + 0.1 * 4 = 1.4.
    return 1 + bonuses.CriticalChance() * (bonuses.CriticalValueMultiplier() - 1.0);
}

void AssemblyLine::UpdateTick(float timeDelta) {
    if (_booster && !_booster->Permanent()) _booster->UpdateTick(timeDelta);
    Logic().UpdateTick(timeDelta);
    // Lowered after the logic has run, so the tick that uses up the time still counts as building
    // for the logic.
    if (IsInBuildingAnimation()) _buildingTimeLeft -= timeDelta;
}

AssemblyUnit* AssemblyLine::SteadyUnit() const {
    // An idle booster's tick does nothing.
    if (_booster && !_booster->Permanent() && _booster->IsActive()) return nullptr;
    return Logic().SteadyUnit();
}

void AssemblyLine::ManuallyActivateLine() {
    if (!IsAutomated()) Logic().ManuallyActivateLine();
}

void AssemblyLine::SellItems(int producedUnits, float multiplier) {
    if (producedUnits == 0) return;
    const ManagerBonuses& bonuses = CombinedBonuses();
    const int critical = CountCriticalUnits(producedUnits, bonuses.CriticalChance());
    // A critical unit is already counted once among the produced ones, so only its extra worth is
    // added. With 10 units, 2 of them critical at 5 times the value, 10 + 4 * 2 = 18 units are
    // paid for.
    const double paidUnits = producedUnits + (bonuses.CriticalValueMultiplier() - 1.0) * critical;
    const BigValue value = AssemblyUnitValue.Value() * paidUnits * multiplier;
    // The statistics count the units really made, not the paid ones. The vault is filled before
    // UnitSold, so listeners see the new balance.
    AddToVault(value, producedUnits);
    UnitSold(value, critical > 0);
}

int AssemblyLine::OfflineGain(float seconds, std::span<const BoosterSpan> preciseBoosterValues,
                              float approximatedBoosterMultiplier) {
    const auto [cash, units] = Logic().OfflineGain(seconds, preciseBoosterValues, approximatedBoosterMultiplier);
    // Goes straight to the vault without UnitSold, so listeners to single sales do not hear of
    // offline production.
    AddToVault(cash, units);
    return units;
}

void AssemblyLine::AddToVault(BigValue value, int units) {
    AssemblyLineVault.SetValue(AssemblyLineVault.Value() + value);

    PlayerStats& stats = *GameSettings::GetSetting<PlayerStats>();
    stats.UpdateValue(CollectedValueType::EarnSoftCurrencyFromId, value, true, IdText());
    // One sale is entered three times, for the line, its site and its company, so each total can
    // be read without adding up its parts.
    for (const std::string_view id :
         {std::string_view(IdText()), std::string_view(_siteIdText), std::string_view(_companyIdText)})
        stats.UpdateValue(CollectedValueType::SellVehiclesForSoftCurrency, value, true, id);
    stats.UpdateValue(CollectedValueType::ProduceVehicles, units, true, ProductionTypeUniqueIdStr());
}

BigValue AssemblyLine::CollectVault(BigValue maxCollection) {
    // With 80 in the vault and a limit of 50, 50 is taken and 30 stays; with a limit of 100, all
    // 80 go.
    const BigValue taken = BigValue::Min(maxCollection, AssemblyLineVault.Value());
    AssemblyLineVault.SetValue(AssemblyLineVault.Value() - taken);
    return taken;
}

void AssemblyLine::SetProgress(float value) {
    Logic().ForceInterval(value);
    // Keeps the saved copy in step for the first unit; the entries of further units are left
    // alone.
    if (!SavedProgress.empty()) SavedProgress.front() = value;
}

void AssemblyLine::RandomizeOutput() { SetProgress(Random::Value()); }

std::vector<float> AssemblyLine::CalculateSaveProgress() const {
    std::vector<float> progress;
    // One entry per unit, in the order of the units, read from the live logic and not from
    // SavedProgress.
    for (const AssemblyUnit& unit : AssemblyUnits()) progress.push_back(unit.Progress);
    return progress;
}

void AssemblyLine::RenewBooster() {
    if (_booster) _booster->RenewBooster();
}

void AssemblyLine::RecalculateLineBoosterMultiplier(bool recalculateStats) {
    // Before InitLine there is no booster, and the multiplier stays as it was.
    if (_booster) _lineBoosterMultiplier = _booster->EffectiveMultiplier();
    if (recalculateStats) RecalculateStats(Level().Value());
}

void AssemblyLine::SetGlobalBoosterMultiplier(int multiplier) {
    _globalBoosterMultiplier = multiplier;
    // The logic learns of it at once, but the income figures take it in only at the next
    // RecalculateStats.
    Logic().SetBoosterMultiplier(multiplier);
}
