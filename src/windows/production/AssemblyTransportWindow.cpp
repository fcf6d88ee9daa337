/*
 * Puts the figures, upgrade gains and manager bonuses of the bar or vault window into its stat
 * rows. The shared base class does the formatting, and numbers arrive ready worked out from the
 * mediator. The two concrete windows differ only in their name, in the row titles that the bar
 * sets at Start, and in how the vault writes its speed gain.
 */
#include "windows/production/AssemblyTransportWindow.h"

#include "economy/managers/ManagerId.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "ui/localization/Localize.h"
#include "windows/production/AssemblyWindowManagerElement.h"
#include "windows/production/panel/UpgradeStat.h"

namespace {

// A float's own text would show rounding noise: "0.09999943".
constexpr const char* SpeedFormat = "0.###";

}  // namespace

DESCRIBE(AssemblyTransportWindow) {
    // The text names are separate from the C++ names, so renaming a member does not change the
    // name it is described under.
    type.Base<LevelUpgradeView>()
        .Field("TotalTransportationStat", &AssemblyTransportWindow::_totalTransportationStat)
        .Field("CapacityStat", &AssemblyTransportWindow::_capacityStat)
        .Field("MovementSpeedStat", &AssemblyTransportWindow::_movementSpeedStat)
        .Field("LoadingSpeedStat", &AssemblyTransportWindow::_loadingSpeedStat)
        .Field("_closeButton", &AssemblyTransportWindow::_closeButton)
        .Field("capacityManagerView", &AssemblyTransportWindow::_capacityManagerView)
        .Field("loadingSpeedManagerView", &AssemblyTransportWindow::_loadingSpeedManagerView);
}

DESCRIBE(AssemblyTrainWindow) { type.Base<AssemblyTransportWindow>(); }

DESCRIBE(AssemblyCraneWindow) { type.Base<AssemblyTransportWindow>(); }

IManagerDetailsView& AssemblyTransportWindow::CapacityManager() { return *_capacityManagerView; }

IManagerDetailsView& AssemblyTransportWindow::LoadingSpeedManager() { return *_loadingSpeedManagerView; }

// The value and crit badges of the shared panel stand for capacity and loading speed here. A
// capacity bonus marks two rows, its own and the total; the movement speed row is not touched.
void AssemblyTransportWindow::SetTotalBonus(const ManagerBonuses& bonuses) {
    ShowBonuses(bonuses, {{_controls.valueBonus, ManagerBonusType::Capacity},
                          {_controls.critBonus, ManagerBonusType::LoadingSpeed},
                          {_controls.discountBonus, ManagerBonusType::Discount}});
    SetBonusActive(_capacityStat, bonuses, ManagerBonusType::Capacity);
    SetBonusActive(_totalTransportationStat, bonuses, ManagerBonusType::Capacity);
    SetBonusActive(_loadingSpeedStat, bonuses, ManagerBonusType::LoadingSpeed);
}

void AssemblyTransportWindow::SetTotalTransport(BigValue value) {
    // The total is written rounded, while capacity and loading speed use the plain ToString.
    SetValue(_totalTransportationStat, value.ToRoundString() + "/s");
}

void AssemblyTransportWindow::SetCapacityValue(BigValue value) { SetValue(_capacityStat, value.ToString()); }

void AssemblyTransportWindow::SetMovementSpeed(float speed) {
    // At three decimals a speed of 0.09999943 reads as 0.1.
    SetValue(_movementSpeedStat, NumberFormat::Format(speed, SpeedFormat));
}

void AssemblyTransportWindow::SetLoadingSpeed(BigValue value) { SetValue(_loadingSpeedStat, value.ToString() + "/s"); }

void AssemblyTransportWindow::SetUpgradeTotalTransport(BigValue value) {
    SetGain(_totalTransportationStat, value.ToRoundString() + "/s");
}

void AssemblyTransportWindow::SetUpgradeCapacityValue(BigValue value) { SetGain(_capacityStat, value.ToString()); }

void AssemblyTransportWindow::SetUpgradeMovementSpeed(float speed) {
    SetGain(_movementSpeedStat, NumberFormat::Format(speed, SpeedFormat));
}

void AssemblyTransportWindow::SetUpgradeLoadingSpeed(BigValue value) {
    SetGain(_loadingSpeedStat, value.ToString() + "/s");
}

void AssemblyTransportWindow::AddListeners() {
    LevelUpgradeView::AddListeners();
    CloseOnClick(_closeButton);
}

std::string AssemblyTrainWindow::GetViewName() const { return Localize::Text(VIEW_NAME); }

void AssemblyTrainWindow::Start() {
    // The base class starts first, and the titles are set on its rows afterwards.
    AssemblyTransportWindow::Start();
    SetTitle(_totalTransportationStat, "total_transport");
    SetTitle(_capacityStat, "train_capacity");
    SetTitle(_movementSpeedStat, "train_speed");
    SetTitle(_loadingSpeedStat, "loading_time");
}

void AssemblyCraneWindow::SetUpgradeMovementSpeed(float speed) {
    // Only the gain is written differently; the present speed still goes through the base class
    // and SpeedFormat.
    SetGain(_movementSpeedStat, NumberFormat::Format(speed, "N2"));
}
