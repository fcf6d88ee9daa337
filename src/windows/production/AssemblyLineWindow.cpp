/*
 * Writes a production line's figures, bonuses and booster into its window, and relays the boost
 * requests to whoever listens. Each statistic has one row in _line, where SetValue puts the
 * present figure, SetGain the upgrade's addition and SetTitles the caption. Since _line can be
 * swapped for another panel's widgets, the methods reach the widgets through it at the time of the
 * call. The manager view stands outside _line and is not swapped with it.
 */
#include "windows/production/AssemblyLineWindow.h"

#include "economy/boosters/Booster.h"
#include "economy/managers/ManagerBonuses.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "framework/systems/Systems.h"
#include "ui/hud/boosters/ActiveBoosterViewLineBoost.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/production/AssemblyWindowManagerElement.h"
#include "world/audio/BrintAudioSystem.h"

DESCRIBE(AssemblyLineWindow) {
    type.Base<LevelUpgradeView>()
        .Field("line", &AssemblyLineWindow::_line)
        .Field("managerView", &AssemblyLineWindow::_managerView)
        .Field("lineNoiseLoopSound", &AssemblyLineWindow::_lineNoiseLoopSound);
}

void AssemblyLineWindow::SetProductionType(std::string_view localizationKey, Sprite icon) {
    _line.productionTypeLabel->SetText(localizationKey);
    // The icon is optional in a layout, the label is not.
    if (_line.productionTypeIcon) _line.productionTypeIcon->SetSprite(std::move(icon));
}

void AssemblyLineWindow::SetIncomePerSecond(BigValue value) {
    // Income is rounded for display, unlike the value per unit, which uses the plain ToString.
    SetValue(_line.totalProductionStat, value.ToRoundString() + "/s");
}

void AssemblyLineWindow::SetProductionValue(BigValue value) { SetValue(_line.unitsValueStat, value.ToString()); }

void AssemblyLineWindow::SetProductionSpeed(float speed) {
    // Three decimals, so that small gains in speed remain visible: 1.25 reads 1.250/s. The gain
    // uses the same format, which keeps the two comparable.
    SetValue(_line.assemblySpeedStat, Strings::Format("{0:n3}/s", speed));
}

void AssemblyLineWindow::SetProductionAmount(int units) { SetValue(_line.outputUnitsStat, std::to_string(units)); }

void AssemblyLineWindow::SetUpgradeIncomePerSecond(BigValue value) {
    // Goes to the same row as SetIncomePerSecond, but into its gain part.
    SetGain(_line.totalProductionStat, value.ToRoundString() + "/s");
}

void AssemblyLineWindow::SetUpgradeProductionValue(BigValue value) { SetGain(_line.unitsValueStat, value.ToString()); }

void AssemblyLineWindow::SetUpgradeProductionSpeed(float speed) {
    SetGain(_line.assemblySpeedStat, Strings::Format("{0:n3}/s", speed));
}

void AssemblyLineWindow::SetUpgradeProductionAmount(int units) {
    SetGain(_line.outputUnitsStat, std::to_string(units));
}

// The manager view is dereferenced unchecked, so the template has to supply it.
IManagerDetailsView& AssemblyLineWindow::ManagerSlot() { return *_managerView; }

void AssemblyLineWindow::SetCanShowManagerUpgrade(bool canShow) { _managerView->SetCanShowManagerUpgrade(canShow); }

void AssemblyLineWindow::SetTotalBonus(const ManagerBonuses& bonuses) {
    // Pairs each bonus widget with the bonus type it displays. A new bonus needs its widget and
    // type added here.
    ShowBonuses(bonuses, {{_controls.valueBonus, ManagerBonusType::ProductionBoost},
                          {_controls.critBonus, ManagerBonusType::CriticalValue},
                          {_controls.chanceBonus, ManagerBonusType::CriticalChance},
                          {_controls.discountBonus, ManagerBonusType::Discount}});
    // The figures that the production boost multiplies.
    SetBonusActive(_line.unitsValueStat, bonuses, ManagerBonusType::ProductionBoost);
    SetBonusActive(_line.totalProductionStat, bonuses, ManagerBonusType::ProductionBoost);
}

void AssemblyLineWindow::SetBooster(Booster& booster, TimeSpan maxTime, const std::string& assemblyLineId) {
    const Ref<ActiveBoosterViewLineBoost>& view = _line.activeBoosterView;
    // A layout may come without a booster view; the booster is then not shown at all.
    if (!view) return;
    view->SetBooster(booster, maxTime);
    // A permanent booster is what the view treats as the subscription state.
    view->SetSubscriptionState(booster.Permanent());
    view->SetCurrentLineId(assemblyLineId);
}

// Takes over another panel's widgets in place of the window's own. The titles have to be written
// again, because Start gave them only to the rows held at that time. AddListeners likewise binds
// to the widgets present when it runs, so the order of the two matters.
void AssemblyLineWindow::OverrideAssemblyPanel(const AssemblyPanel& assemblyPanel) {
    LevelUpgradeView::OverrideAssemblyPanel(assemblyPanel);
    _line = assemblyPanel.Line;
    SetTitles();
}

// The reverse of OverrideAssemblyPanel: copies this window's widget references out, so that
// another window can adopt them.
void AssemblyLineWindow::LoadAssemblyPanelReferences(AssemblyPanel& assemblyPanel) const {
    LevelUpgradeView::LoadAssemblyPanelReferences(assemblyPanel);
    assemblyPanel.Line = _line;
}

void AssemblyLineWindow::Start() {
    LevelUpgradeView::Start();
    SetTitles();
}

void AssemblyLineWindow::AddListeners() {
    LevelUpgradeView::AddListeners();
    CloseOnClick(_line.closeButton);
    if (const Ref<ActiveBoosterViewLineBoost>& boost = _line.activeBoosterView) {
        // The view's event is passed on as the window's own, so listeners need to know only
        // IAssemblyLineWindow.
        _disposables += boost->OnLineBoostAd.Subscribe([this] { OnLineBoostAd(); });
        _disposables += boost->OnLineBoostPermanent.Subscribe([this] { OnLineBoostPermanent(); });
    }
    const Ref<AudioSource> loop = Systems::Get<BrintAudioSystem>()->Play(_lineNoiseLoopSound, true);
    // The lambda holds its own reference to the source, so the loop can be stopped when the
    // subscription is disposed. The source may be null if nothing was played.
    _disposables += Subscription([loop] {
        if (loop) loop->Stop();
    });
}

void AssemblyLineWindow::RemoveListeners() {
    LevelUpgradeView::RemoveListeners();
    // The booster was bound by SetBooster rather than through _disposables, so it has to be
    // released separately.
    if (_line.activeBoosterView) _line.activeBoosterView->Unbind();
}

void AssemblyLineWindow::SetTitles() {
    SetTitle(_line.totalProductionStat, "total_production");
    SetTitle(_line.unitsValueStat, "car_value");
    SetTitle(_line.outputUnitsStat, "cars_produced");
    SetTitle(_line.assemblySpeedStat, "units_per_second");
}
