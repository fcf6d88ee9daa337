/*
 * Describes the panel variants for reflection and switches a LevelUpgradeView between them. On
 * waking, the settings component applies the current mode and then follows mode changes. Each
 * switch looks up the panel for the mode, activates its object, deactivates the others and hands
 * its widgets to the view on the same object.
 */
#include "windows/production/panel/AssemblyPanel.h"

#include "config/variants/AssemblyPanelVersionSystem.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "ui/hud/boosters/ActiveBoosterViewLineBoost.h"
#include "ui/localization/LocalizedLabel.h"
#include "windows/production/panel/LevelUpgradeView.h"
#include "windows/production/panel/UpgradeStat.h"

// The names are strings of their own and some differ in case from the member, as with
// "ProductionTypeLabel"; renaming a member leaves them unchanged.
DESCRIBE(LineControls) {
    type.Field("ProductionTypeLabel", &LineControls::productionTypeLabel)
        .Field("productionTypeIcon", &LineControls::productionTypeIcon)
        .Field("AssemblySpeedStat", &LineControls::assemblySpeedStat)
        .Field("UnitsValueStat", &LineControls::unitsValueStat)
        .Field("TotalProductionStat", &LineControls::totalProductionStat)
        .Field("OutputUnitsStat", &LineControls::outputUnitsStat)
        .Field("closeButton", &LineControls::closeButton)
        .Field("activeBoosterView", &LineControls::activeBoosterView);
}

DESCRIBE(AssemblyPanel) {
    type.Base<Component>().Field("controls", &AssemblyPanel::Controls).Field("line", &AssemblyPanel::Line);
}

DESCRIBE(AssemblyPanelOverrideSettings::AssemblyPanelOverrideEntry) {
    type.Field("panelType", &AssemblyPanelOverrideEntry::panelType)
        .Field("panelObject", &AssemblyPanelOverrideEntry::panelObject);
}

DESCRIBE(AssemblyPanelOverrideSettings) {
    type.Base<Component>().Field("entries", &AssemblyPanelOverrideSettings::_entries);
}

// Copies from the view to the panel, the reverse of OverrideWithEntry. It has to run while the
// view still holds its own widgets, since after a switch it would copy those of another panel.
void AssemblyPanelOverrideSettings::SetDefaultPanelReferences() {
    if (const Ref<AssemblyPanel> panel = PanelOf(AssemblyPanelType::Old))
        GetComponent<LevelUpgradeView>()->LoadAssemblyPanelReferences(*panel);
}

void AssemblyPanelOverrideSettings::Awake() {
    const Ref<AssemblyPanelVersionSystem> system = Systems::Get<AssemblyPanelVersionSystem>();
    OverrideWithEntry(system->CurrentMode());
    // The subscription is tied to this component, because the callback uses this.
    system->OnModeSwitch.Subscribe([this](AssemblyPanelType mode) { OverrideWithEntry(mode); }).AddTo(this);
}

void AssemblyPanelOverrideSettings::OverrideWithEntry(AssemblyPanelType panelType) {
    const Ref<AssemblyPanel> panel = PanelOf(panelType);
    // Compares the objects and not the types: if two types share one panel, comparing types would
    // let the second entry switch off what the first had switched on.
    for (const auto& entry : _entries) entry.panelObject->Node().SetActive(entry.panelObject == panel);
    // A type without an entry leaves the view with the widgets it had.
    if (panel) GetComponent<LevelUpgradeView>()->OverrideAssemblyPanel(*panel);
}

// The first entry of a type wins, and null means that there is none.
Ref<AssemblyPanel> AssemblyPanelOverrideSettings::PanelOf(AssemblyPanelType panelType) const {
    const auto found = std::ranges::find(_entries, panelType, &AssemblyPanelOverrideEntry::panelType);
    return found == _entries.end() ? nullptr : found->panelObject;
}
