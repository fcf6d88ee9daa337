#pragma once

#include "tutorial/scenarios/RankScenario.h"

class AssemblyLine;
class IRegisteredElement;
class UpgradeAssemblyElementObjective;

// The third rank teaches the bar and the vault: first an upgrade of the bar with all else put aside, then, once two of
// the first objectives are claimed, one of the vault. Each lesson is skipped once the element has its second level.
class ScenarioThirdPrestige : public RankScenario {
public:
    // The tooltips of the bar and the vault wait for these lessons.
    static constexpr const char* TrainUpgradeStepId = "TrainUpgradeStep";
    static constexpr const char* CraneUpgradeStepId = "CraneUpgradeStep";

    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::ThirdPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialThirdPrestige; }
    void Dispose() override;

private:
    void BuildTutorialFlow() override;
    void TutorialInit() override;

    void AddTrainLesson();
    void AddFreePlay();
    Subscription ArrowToTheNextStage() const;
    void AddCraneLesson();
    void AddRankEnd();

    // Shows that many of the rank's first objectives; the setting is not put back.
    static void SetSimultaneuslyShownObjectives(int count);
    static void SetAllObjectiveButtonsLocked(bool locked);
    int TrainLevel() const;
    int CraneLevel() const;

    Task<> PrepareForTrainUpgrade();
    void CleanupTrainUpgrade();
    ElementIds StartElements() const;
    Task<> PrepareForCraneUpgrade();
    // Until the next rank, with the rank-up confirmation back.
    Task<> RankEnd() const;
    void CleanupCraneUpgrade();

    std::array<Ref<AssemblyLine>, 4> _lines;
    std::shared_ptr<Objective> _earnResearchObjective;
    std::shared_ptr<UpgradeAssemblyElementObjective> _upgradeTrainObjective;
    std::shared_ptr<UpgradeAssemblyElementObjective> _upgradeCraneObjective;
    std::shared_ptr<Objective> _produceJeepObjective;

    // The vault stays out of sight during the bar's lesson.
    Subscription _hiddenVault;
    // Its state drives it from the bar's lesson on; the scenario's end shows it whatever that state was.
    Ref<IRegisteredElement> _trainViewUpgradeButton;
};
