#pragma once

#include "economy/boosters/BoosterSettings.h"
#include "engine/scene/Component.h"
#include "windows/production/panel/UpgradeControls.h"

class ActiveBoosterViewLineBoost;
class Image;
class LevelUpgradeView;
class UpgradeStat;

// The widgets that only a stage's window has. All but the name and the close button are optional.
struct LineControls {
    REFLECTED_RECORD(LineControls);

    Ref<LocalizedLabel> productionTypeLabel;
    Ref<Image> productionTypeIcon;
    Ref<UpgradeStat> assemblySpeedStat, unitsValueStat, totalProductionStat, outputUnitsStat;
    Ref<Button> closeButton;
    Ref<ActiveBoosterViewLineBoost> activeBoosterView;
};

// One variant of a window's layout. Its object is shown while the variant is in force; it may share widgets with
// others.
class AssemblyPanel : public Component {
    REFLECTED(AssemblyPanel);

    UpgradeControls Controls;
    LineControls Line;
};

// Beside a LevelUpgradeView: points it at the panel of the variant that is in force.
// An open window goes on listening to the widgets it was opened with.
class AssemblyPanelOverrideSettings : public Component {
    REFLECTED(AssemblyPanelOverrideSettings);

    struct AssemblyPanelOverrideEntry {
        REFLECTED_RECORD(AssemblyPanelOverrideEntry);

        AssemblyPanelType panelType = AssemblyPanelType::A;
        Ref<AssemblyPanel> panelObject;
    };

    // Gives the Old panel the widgets that the view itself names.
    void SetDefaultPanelReferences();

private:
    void Awake() override;
    void OverrideWithEntry(AssemblyPanelType panelType);
    Ref<AssemblyPanel> PanelOf(AssemblyPanelType panelType) const;

    std::vector<AssemblyPanelOverrideEntry> _entries;
};
