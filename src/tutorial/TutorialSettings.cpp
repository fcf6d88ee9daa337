/*
 * Describes the tutorial's settings to reflection and gives access to the one settings object the
 * tutorial code reads. Nested records are described on their own, and TutorialSettings then lists
 * them as fields beside its plain values. Init applies the command line on top of whatever the
 * object holds by then.
 */
#include "tutorial/TutorialSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "framework/settings/GameSettings.h"
#include "store/items/RecurringStoreItem.h"
#include "tutorial/overlay/TutorialMessageTopHudPosition.h"

// Four fields of TutorialSettings share this record, so a change to its fields affects each of
// those arrows.
DESCRIBE(TutorialArrowSettings) {
    type.Field("Offset", &TutorialArrowSettings::Offset).Field("Direction", &TutorialArrowSettings::Direction);
}

// A new member needs an entry here too; declaring it in the struct does not make it known to
// reflection.
DESCRIBE(FirstPrestigeScenarioSettings) {
    type.Field("firstLineBuildFocus", &FirstPrestigeScenarioSettings::firstLineBuildFocus)
        .Field("firstLineBuildUseTutorialArrow", &FirstPrestigeScenarioSettings::firstLineBuildUseTutorialArrow)
        .Field("secondLineBuildFocus", &FirstPrestigeScenarioSettings::secondLineBuildFocus)
        .Field("useTutorialShadow", &FirstPrestigeScenarioSettings::useTutorialShadow)
        .Field("changeCameraStartSettings", &FirstPrestigeScenarioSettings::changeCameraStartSettings)
        .Field("cameraStartPosition", &FirstPrestigeScenarioSettings::cameraStartPosition);
}

DESCRIBE(SecondPrestigeScenarioSettings) {
    type.Field("useTutorialShadow", &SecondPrestigeScenarioSettings::useTutorialShadow);
}

DESCRIBE(ThirdPrestigeScenarioSettings) {
    type.Field("focusWithFovChange", &ThirdPrestigeScenarioSettings::focusWithFovChange)
        .Field("useTutorialShadow", &ThirdPrestigeScenarioSettings::useTutorialShadow);
}

// The strings are independent of the C++ names, so renaming a member leaves its described name as
// it was. Units are part of the values: the default of 500 milliseconds becomes 0.5 in
// SecondsToUnlockInput.
DESCRIBE(TutorialSettings) {
    type.Base<ASetting>()
        .Field("tutorialMessagePosition", &TutorialSettings::tutorialMessagePosition)
        .Field("tutorialWindowMillisecondsToUnlockInput", &TutorialSettings::tutorialWindowMillisecondsToUnlockInput)
        .Field("tutorialArrowPrefab", &TutorialSettings::tutorialArrowPrefab)
        .Field("firstPrestigeScenarioSettings", &TutorialSettings::firstPrestigeScenarioSettings)
        .Field("secondPrestigeScenarioSettings", &TutorialSettings::secondPrestigeScenarioSettings)
        .Field("thirdPrestigeScenarioSettings", &TutorialSettings::thirdPrestigeScenarioSettings)
        .Field("useFifthPrestigeScenario", &TutorialSettings::useFifthPrestigeScenario)
        .Field("customTutorialBox", &TutorialSettings::customTutorialBox)
        .Field("ArrowBuildAssemblyLine", &TutorialSettings::ArrowBuildAssemblyLine)
        .Field("ArrowPulseWhenTapRequired", &TutorialSettings::ArrowPulseWhenTapRequired)
        .Field("ArrowPulseWhenAvailableToUpgrade", &TutorialSettings::ArrowPulseWhenAvailableToUpgrade)
        .Field("ArrowUpgradeAssemblyToLevel", &TutorialSettings::ArrowUpgradeAssemblyToLevel)
        .Field("locomotionTooltipMinRank", &TutorialSettings::locomotionTooltipMinRank)
        .Field("locomotionTooltipMaxRank", &TutorialSettings::locomotionTooltipMaxRank)
        .Field("BoosterPopupIntervalInSeconds", &TutorialSettings::BoosterPopupIntervalInSeconds)
        .Field("BoosterPopupShowLengthInSeconds", &TutorialSettings::BoosterPopupShowLengthInSeconds)
        .Field("BoosterMultiplierToLocalizationKey", &TutorialSettings::BoosterMultiplierToLocalizationKey)
        .Field("forceDisableTutorialsBuild", &TutorialSettings::_forceDisableTutorialsBuild);
}

// The lookup's result is dereferenced at once, so the setting has to be available before the first
// call.
TutorialSettings& TutorialSettings::Get() { return *GameSettings::GetSetting<TutorialSettings>(); }

// Gives the message a placement picker from the start, so the pointer is not null where nothing
// else sets it.
TutorialSettings::TutorialSettings() : tutorialMessagePosition(std::make_shared<TutorialMessageTopHudPosition>()) {}

void TutorialSettings::Init() {
    // The whole argument must match, at any position. It can switch the tutorials off but never
    // back on: without it the flag keeps its value. Once set, RefreshTutorials starts no scenario,
    // and the locomotion tooltips, once the tutorial is initialized, take their lesson as reached.
    if (std::ranges::count(Engine::Options().arguments, "--no-tutorial") > 0) SetForceDisableTutorials(true);
}
