/*
 * Fills the window of one production stage and keeps its figures current while it is open.
 * SetMediatorData takes the stage from the window data, subscribes the rows to its values, shows
 * the booster and then hands stage and manager to the base class. The base calls back
 * SetUpgradeValues whenever the number of affordable levels changes. Income is shown as the share
 * of the stage's output that the site carries, not as the raw figure.
 */
#include "windows/production/AssemblyLineWindowMediator.h"

#include "economy/boosters/Booster.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/rx/Observable.h"
#include "framework/settings/GameSettings.h"
#include "framework/systems/Systems.h"
#include "windows/production/AssemblyLineWindow.h"
#include "world/biome/ProductionTypeVisualSettings.h"
#include "world/input/InputSystem.h"

namespace {

constexpr double EarnedRefreshSeconds = 1;

void SetInputMode(InputMode mode) {
    // Without an InputSystem the mode is left alone.
    if (const Ref<InputSystem> input = Systems::Find<InputSystem>()) input->SetInputMode(mode);
}

}  // namespace

void AssemblyLineWindowMediator::OnRegister() {
    _window = _typedView.As<IAssemblyLineWindow>();
    RegisterViews({&_window->ManagerSlot()});
}

void AssemblyLineWindowMediator::AddListeners() {
    SetInputMode(InputMode::AssemblyLineMode);
    ElementWindowMediator::AddListeners();
    _disposables += _window->OnLineBoostAd.Subscribe([this] { Boost(false); });
    _disposables += _window->OnLineBoostPermanent.Subscribe([this] { Boost(true); });
}

void AssemblyLineWindowMediator::RemoveListeners() {
    // Goes to SimulationMode whatever mode was set before the window opened.
    SetInputMode(InputMode::SimulationMode);
    ElementWindowMediator::RemoveListeners();
}

void AssemblyLineWindowMediator::SetMediatorData() {
    const AssemblyLineWindowData& data = *_data.As<AssemblyLineWindowData>();
    // FollowFigures, ShowBooster and SetUpgradeValues all read _line, so it is set before any of
    // them can run.
    _line = data.AssemblyLine;

    const ProductionTypeEnum type = _line->ProductionTypeUniqueId;
    _window->SetProductionType(GameSettings::GetSetting<ProductionTypeVisualSettings>()->GetLocalizationKey(type),
                               data.ProductionTypeIconContainer->GetProductionTypeIcon(type));
    FollowFigures();
    ShowBooster();
    Initialize(*_line, {data.Manager});
    _disposables += data.CanShowManagerUpgrade.Subscribe([this](bool can) { _window->SetCanShowManagerUpgrade(can); });
    // RefreshBonuses does not redraw the booster panel; Boost does that itself through
    // ShowBooster.
    _disposables += _line->GetBooster()->Changed.Subscribe([this] { RefreshBonuses(); });
}

void AssemblyLineWindowMediator::SetUpgradeValues(int valid) {
    const AssemblyLine& line = *_line;
    // With the stage at level 10 and valid at 5, the gains compare level 15 with the present
    // values. With valid at 0 the gains are shown as zero.
    const int level = line.Level().Value() + valid;
    const bool gains = valid >= 1;
    _window->SetUpgradeProductionSpeed(gains ? line.GetAssemblySpeed(level) - line.AssemblySpeed.Value() : 0);
    _window->SetUpgradeProductionValue(gains ? line.GetAssemblyUnitValue(level) - line.AssemblyUnitValue.Value() : 0);
    _window->SetUpgradeIncomePerSecond(gains ? EarnedGain(line.GetIncomePerSecond(level)) : 0);
    _window->SetUpgradeProductionAmount(0);
}

void AssemblyLineWindowMediator::FollowFigures() {
    const Ref<IAssemblyLineWindow> window = _window;
    _disposables += _line->AssemblySpeed.Subscribe([=](float speed) { window->SetProductionSpeed(speed); });
    _disposables += _line->OutputUnitsObservable().Subscribe([=](int units) { window->SetProductionAmount(units); });
    _disposables += _line->AssemblyUnitValue.Subscribe([=](BigValue value) { window->SetProductionValue(value); });
    _disposables += _line->IncomePerSecond.Subscribe([this](BigValue) { ShowEarned(); });
    // The other stages, the bar and the vault change the share that gets through.
    _disposables += Observables::Interval(EarnedRefreshSeconds).Subscribe([this](int) { ShowEarned(); });
}

// Null when the system or the current company is not there. Callers then count the whole income as
// carried.
Ref<AssemblySite> AssemblyLineWindowMediator::Site() const {
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<AssemblyCompany> company = sites ? sites->CurrentAssemblyCompany() : nullptr;
    return company ? company->GetAssemblySite(_line->ManageableID().factoryIndex) : nullptr;
}

void AssemblyLineWindowMediator::ShowEarned() {
    const Ref<AssemblySite> site = Site();
    // An income of 200 with a carried share of 0.75 is shown as 150.
    _window->SetIncomePerSecond(_line->IncomePerSecond.Value() * (site ? site->CarriedShare() : 1));
}

// Compares what arrives before and after the upgrade, each with its own share, since more output
// can change the share. With income going from 100 to 120, a critical multiplier of 1.5 and a
// manager, the extra load is 30. If the share then falls from 0.9 to 0.8, the gain is 96 - 90 = 6,
// not 20.
BigValue AssemblyLineWindowMediator::EarnedGain(BigValue incomeAfter) const {
    const BigValue income = _line->IncomePerSecond.Value();
    const Ref<AssemblySite> site = Site();
    if (!site) return incomeAfter - income;
    // Only a stage with a manager adds to what the waiters are given all the time.
    const BigValue more = _line->IsAutomated() ? (incomeAfter - income) * _line->ExpectedCriticalMultiplier() : 0;
    return incomeAfter * site->CarriedShare(more) - income * site->CarriedShare();
}

void AssemblyLineWindowMediator::Boost(bool permanent) {
    // Both kinds of boost renew the booster first; the permanent one then also sets its permanent
    // state.
    _line->RenewBooster();
    if (permanent) _line->GetBooster()->SetPermanentState(true);
    ShowBooster();
}

void AssemblyLineWindowMediator::ShowBooster() {
    Booster& booster = *_line->GetBooster();
    _window->SetBooster(booster, booster.MaxVideoAdBonusTime(), _line->ProductionTypeUniqueIdStr());
}
