#pragma once

#include "tutorial/scenarios/RankScenario.h"

class AssemblyLine;
class UpgradeAssemblyManagerObjective;

// The second rank: the HUD comes back, the chest of the first objective is explained, then a promotion, research, the
// free chest in the store, and the rank-up. Every lesson is skipped once its objective is done.
class ScenarioSecondPrestige : public RankScenario {
public:
    TutorialScenarioEnum ScenarioEnum() const override { return TutorialScenarioEnum::SecondPrestige; }
    PrefsKeysEnum ProgressSaveKey() const override { return PrefsKeysEnum::TutorialSecondPrestige; }
    void Dispose() override;

    // Every objective on show has been claimed; true when none is left.
    static bool AreAllObjectivesCompletedAndClaimed();

private:
    void BuildTutorialFlow() override;
    void TutorialInit() override;

    void AddFirstObjective();
    void AddPromotion();
    void AddFreeChest();
    void AddRankUp();

    // Hires the manager if need be, and gives the research and cards for the first promotion.
    void PrepareForManagerUpgrade() const;
    ElementIds StartElements() const;
    ElementIds LastObjectiveElements() const;
    Task<> ChestObjectiveOnShow() const;
    Task<> RankUpEnding() const;

    Ref<AssemblyLine> _firstLine;
    Ref<AssemblyLine> _secondLine;
    Ref<AssemblyLine> _thirdLine;
    std::shared_ptr<Objective> _upgradeFirstStageObjective;
    std::shared_ptr<UpgradeAssemblyManagerObjective> _upgradeManagerObjective;
    std::shared_ptr<Objective> _earnResearchObjective;
    std::shared_ptr<Objective> _collectChestObjective;
    std::shared_ptr<Objective> _clubDancesObjective;
    std::shared_ptr<Objective> _lastObjective;

    // Its chest is only explained to a player who has just earned it.
    bool _didPlayFirstObjectiveThisLaunch = false;
};
