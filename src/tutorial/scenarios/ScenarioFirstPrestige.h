#pragma once

#include "tutorial/scenarios/RankScenario.h"

class AssemblyLine;
class UpgradeAssemblyElementObjective;

// A new player's first minutes: build a stage, make it dance, upgrade it, build another, claim, and rank up.
// Every lesson is skipped if it has been learnt, so a relaunch goes on where the player left off.
class ScenarioFirstPrestige : public RankScenario {
public:
    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::FirstPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialFirstPrestige; }
    void Dispose() override;

private:
    void BuildTutorialFlow() override;
    void TutorialInit() override;

    // The flow, lesson by lesson.
    void AddWelcome();
    void AddFirstDances();
    void AddFirstUpgrade();
    void AddFirstEarnings();
    void AddSecondStage();
    void AddLastObjectives();
    void AddRankUp();

    static void OverrideDefaultCameraPosition();
    static void RestoreCamera();
    Task<> MoveCameraToStartPosition();
    Task<> TapToProduce();
    void AddMoneyForUpgradingAssembly() const;
    void AddMoneyForPurchasingSecondLine() const;
    Task<> SetupArrows();

    Ref<AssemblyLine> _firstLine;
    Ref<AssemblyLine> _secondLine;
    std::shared_ptr<UpgradeAssemblyElementObjective> _upgradeLineObjective;
    std::shared_ptr<Objective> _earnSmallObjective;
    std::shared_ptr<Objective> _buildSecondLineObjective;
    std::shared_ptr<Objective> _clubDancesObjective;
    std::shared_ptr<Objective> _earnBigObjective;

    bool _didUpgradeLineThisLaunch = false;
    Subscription _hiddenBanner;
    // The hints of the objective being played.
    DisposableGroup _arrowDisposables;
};
