#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/settings/ASetting.h"

class FreeBoxItem;
class ITutorialMessagePlacementPicker;

struct TutorialArrowSettings {
    REFLECTED_RECORD(TutorialArrowSettings);

    // From the anchor, in the world.
    Vector3 Offset{};
    Vector2 Direction{0, -1};
};

struct FirstPrestigeScenarioSettings {
    REFLECTED_RECORD(FirstPrestigeScenarioSettings);

    bool firstLineBuildFocus = true;
    bool firstLineBuildUseTutorialArrow = true;
    bool secondLineBuildFocus = true;
    bool useTutorialShadow = false;
    bool changeCameraStartSettings = false;
    Vector3 cameraStartPosition;
};

struct SecondPrestigeScenarioSettings {
    REFLECTED_RECORD(SecondPrestigeScenarioSettings);

    bool useTutorialShadow = false;
};

struct ThirdPrestigeScenarioSettings {
    REFLECTED_RECORD(ThirdPrestigeScenarioSettings);

    bool focusWithFovChange = true;
    bool useTutorialShadow = false;
};

// What the scenarios, the arrow and the HUD's hints are tuned by.
class TutorialSettings : public ASetting {
    REFLECTED(TutorialSettings);

    static TutorialSettings& Get();

    TutorialSettings();
    // Heeds the argument --no-tutorial.
    void Init() override;

    // For testers; it is not saved.
    bool ForceDisableTutorials() const { return _forceDisableTutorialsBuild; }
    void SetForceDisableTutorials(bool disable) { _forceDisableTutorialsBuild = disable; }

    double SecondsToUnlockInput() const { return tutorialWindowMillisecondsToUnlockInput / 1000.0; }

    std::shared_ptr<ITutorialMessagePlacementPicker> tutorialMessagePosition;
    int tutorialWindowMillisecondsToUnlockInput = 500;
    std::string tutorialArrowPrefab;

    FirstPrestigeScenarioSettings firstPrestigeScenarioSettings;
    SecondPrestigeScenarioSettings secondPrestigeScenarioSettings;
    ThirdPrestigeScenarioSettings thirdPrestigeScenarioSettings;
    bool useFifthPrestigeScenario = true;
    // Sold in place of the store's free chest while the second rank leads the player to it. May be null.
    std::shared_ptr<FreeBoxItem> customTutorialBox;

    TutorialArrowSettings ArrowBuildAssemblyLine;
    TutorialArrowSettings ArrowPulseWhenTapRequired;
    TutorialArrowSettings ArrowPulseWhenAvailableToUpgrade;
    TutorialArrowSettings ArrowUpgradeAssemblyToLevel;

    // The ranks at which the bar and the vault ask to be upgraded.
    int locomotionTooltipMinRank = 3;
    int locomotionTooltipMaxRank = 6;

    // The bottom HUD's reminder of the boost.
    int BoosterPopupIntervalInSeconds = 120;
    int BoosterPopupShowLengthInSeconds = 10;
    std::vector<std::string> BoosterMultiplierToLocalizationKey{"booster_popup_multiplier_one",
                                                                "booster_popup_multiplier_two"};

private:
    bool _forceDisableTutorialsBuild = false;
};
