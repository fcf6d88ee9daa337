/*
 * Lays a different wording over the level and reward texts of three upgrade windows. One template
 * derives from the window it is given, overrides two setters and leaves the rest to that window,
 * so the reflected classes need no code of their own.
 */
#include "windows/production/LurvanAssemblyWindows.h"

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizedLabel.h"

template <class TWindow>
void LurvanLevelTexts<TWindow>::SetLevel(int level) {
    // The key is set before the base call, which fills the level into this label.
    this->_controls.levelLabel->LocaString = "upgrade_level_themed";
    TWindow::SetLevel(level);
}

template <class TWindow>
void LurvanLevelTexts<TWindow>::SetRewardProgress(float progress, float progressAfterUpgrade, int nextReward,
                                                  int nextRewardLevel) {
    // The base runs first because it writes the same reward label; the other way round its text
    // would win.
    TWindow::SetRewardProgress(progress, progressAfterUpgrade, nextReward, nextRewardLevel);
    // Without a next reward the base's text stays.
    if (nextReward == 0) return;
    this->_controls.nextBonusIdleCashBoostLabel->SetText(Strings::Format(
        "<size={0}%><sprite name=\"research_small\"></size>+{1}", this->_nextBonusIdleCashBoostIconSize, nextReward));
}

// The members are defined in this source file, so each window type needs its instantiation here,
// or other sources that use it fail to link.
template class LurvanLevelTexts<AssemblyLineWindow>;
template class LurvanLevelTexts<AssemblyTrainWindow>;
template class LurvanLevelTexts<AssemblyCraneWindow>;

// The base described is the plain window; the template between the two adds no fields.
DESCRIBE(LurvanAssemblyLineWindow) { type.Base<AssemblyLineWindow>(); }

DESCRIBE(LurvanAssemblyTrainWindow) { type.Base<AssemblyTrainWindow>(); }

DESCRIBE(LurvanAssemblyCraneWindow) { type.Base<AssemblyCraneWindow>(); }
