/*
 * Runs the second rank as four groups of steps: the first stage's upgrade, a manager's promotion,
 * the free chest and the wait for the rank-up. TutorialInit locks the interface, the flow hands it
 * back in portions through its Release steps, and Dispose reopens the HUD however far the player
 * got. Lessons carry conditions that skip them once done, while releases and top-ups carry none,
 * since a new launch starts locked again.
 */
#include "tutorial/scenarios/ScenarioSecondPrestige.h"

#include "backend/notifications/ALocalNotificationsSystem.h"
#include "economy/calculators/ManagerCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/managers/ManagerConfig.h"
#include "economy/managers/ManagerUpgradeCommand.h"
#include "economy/managers/ManagersCollection.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/core/Log.h"
#include "framework/events/EventsManager.h"
#include "framework/systems/Systems.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/kinds/UpgradeAssemblyManagerObjective.h"
#include "save/SaveSystem.h"
#include "store/StoreItemSettings.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/steps/BasicSteps.h"
#include "tutorial/steps/ExplainChestStep.h"
#include "tutorial/steps/ManagerSteps.h"
#include "tutorial/steps/ResearchSteps.h"
#include "tutorial/steps/StoreSteps.h"
#include "windows/chest/ChestAnimation.h"

using enum RegisteredElementType;
using Place = TutorialMessagePlacementEnum;
using TutorialClub::Company;
using TutorialClub::GetObjective;

namespace {

const SecondPrestigeScenarioSettings& Settings() { return TutorialSettings::Get().secondPrestigeScenarioSettings; }

void ShowManagerUpgrades(bool shown) { Systems::Get<AssemblySiteSystem>()->CanShowManagerUpgrade.SetValue(shown); }

}  // namespace

bool ScenarioSecondPrestige::AreAllObjectivesCompletedAndClaimed() {
    return std::ranges::all_of(Systems::Get<ObjectiveSystem>()->CurrentPrestigeObjectives,
                               &Objective::IsCompletedAndClaimed);
}

void ScenarioSecondPrestige::BuildTutorialFlow() {
    // Lines and objectives are looked up before any Add method runs: StartElements and
    // LastObjectiveElements read them while the flow is being built, not when their steps play.
    _firstLine = &TutorialClub::Line(0);
    _secondLine = &TutorialClub::Line(1);
    _thirdLine = &TutorialClub::Line(2);
    _upgradeFirstStageObjective = GetObjective("prestige_2_upgrade_hatchback");
    _upgradeManagerObjective = GetObjective<UpgradeAssemblyManagerObjective>("prestige_2_upgrade_manager");
    _earnResearchObjective = GetObjective("prestige_2_earn_research");
    _collectChestObjective = GetObjective("prestige_2_collect_chest");
    _clubDancesObjective = GetObjective("prestige_2_produce_cars");
    _lastObjective = GetObjective("prestige_2_produce_jeep");

    AddFirstObjective();
    AddPromotion();
    AddFreeChest();
    AddRankUp();
}

void ScenarioSecondPrestige::TutorialInit() {
    RankScenario::TutorialInit();
    // Manager upgrades stay hidden until PrepareForManagerUpgrade has made the first one
    // affordable.
    ShowManagerUpgrades(false);
    LockInterface();
    AllowDrones(false);
    AllowGoldForResearch(false);
}

void ScenarioSecondPrestige::Dispose() {
    RankScenario::Dispose();
    // Find and the null check allow for the site system being gone by the time the scenario is
    // torn down. Upgrades are shown again here in case the scenario ends before the promotion.
    if (const auto sites = Systems::Find<AssemblySiteSystem>()) sites->CanShowManagerUpgrade.SetValue(true);
    ReopenHud();
    AllowGoldForResearch(true);
}

void ScenarioSecondPrestige::AddFirstObjective() {
    // Tests for claimed, not completed: a player who quit with the reward still waiting gets this
    // step again, and so the chest's explanation too.
    const Condition toUpgrade = NotClaimed(_upgradeFirstStageObjective);
    // The first rank's scenario reported the start, with the chest of its rank-up.
    Add({
        Report("tut_manager_1", TutorialStepState::Completed),
        Release(StartElements()),
        Await(&TutorialWindows::OpenBothHuds),
        If(toUpgrade, Do([this] { _didPlayFirstObjectiveThisLaunch = true; })),
        If(toUpgrade, Make<WaitUntilObjectiveFinishedStep>(_upgradeFirstStageObjective, true)),
    });
    // The flag is read through a lambda when the step comes up. It is set by a step of this same
    // flow, so its value at building time would still be false.
    AddReported(
        "tut_manager_2",
        {If([this] { return _didPlayFirstObjectiveThisLaunch; },
            Make<ExplainChestStep>(ChestPopupAnimationState::Summary, "tut_manager_2", Place::ChestAnimationSummary))});
}

namespace {

// Whatever the player answers, later starts ask again.
Task<> RequestNotificationPermission() {
    co_await Systems::Get<ALocalNotificationsSystem>()->RequestAuthorization();
    // Written only after the request has returned, so a launch that is cut short at the prompt
    // does not set the key here.
    Systems::Get<SaveSystem>()->SaveInt(PrefsKeysEnum::ShouldAskForNotificationRequestWhenNeeded,
                                        PrefsTypeEnum::Tutorial, 1);
}

}  // namespace

void ScenarioSecondPrestige::AddPromotion() {
    // Unlike the first objective, this one is skipped as soon as it is completed, even if its
    // reward is still unclaimed.
    const Condition toPromote = NotCompleted(_upgradeManagerObjective);
    // The order matters: the manager is hired and paid for before the managers button is released,
    // so the player cannot open the window and find nothing to promote. The close, sort and scroll
    // controls follow only after the lesson, which keeps the player on its path.
    Add({
        Await(&TutorialWindows::CelebrationsEnded),
        // Also on a run that comes after the promotion: the research and cards are topped up all the same.
        Do([this] { PrepareForManagerUpgrade(); }),
        Release({BottomHudManagersButton}),
        If(toPromote, Make<UpgradeManagerObjectiveStep>(_upgradeManagerObjective, "tut_manager_3", "tut_manager_5",
                                                        Settings().useTutorialShadow)),
        Release(GetAllUnlockedManagersIds(Company())),
        Release({ManagersWindowCloseButton, ManagersWindowSortButton, ManagersWindowScroll}),
        // The promotion is celebrated.
        Await(&TutorialWindows::CelebrationsEnded),
        Release({ManagerDetailsUpgradeButton, ManagerDetailsCloseButton, ClaimRewardWindowClose}),
        If(NotCompleted(_earnResearchObjective),
           Make<HowResearchPointsWorksStep>("tut_research", Place::HowResearchPointsWorks, true,
                                            Settings().useTutorialShadow)),
    });
}

void ScenarioSecondPrestige::AddFreeChest() {
    const Condition toCollect = NotCompleted(_collectChestObjective);
    // Only the wait and the chest lesson depend on the objective. The last three steps run on
    // every pass, because TutorialInit has barred gold for research and locked the interface
    // again.
    Add({
        If(toCollect, Await([this] { return ChestObjectiveOnShow(); })),
        If(toCollect,
           Make<CollectFreeChestStep>(_collectChestObjective, "tut_free_chest", "",
                                      TutorialSettings::Get().customTutorialBox, Settings().useTutorialShadow)),
        Do([] { AllowGoldForResearch(true); }),
        Await(&RequestNotificationPermission),
        Release(LastObjectiveElements()),
    });
}

void ScenarioSecondPrestige::AddRankUp() {
    // Without the check, a flow that gets here after the rank-up would make RankUpEnding wait for
    // the objectives of the rank that is current by then.
    Add({If([] { return Company().PrestigeLevel() == 2; }, Await([this] { return RankUpEnding(); }))});
}

void ScenarioSecondPrestige::PrepareForManagerUpgrade() const {
    AssemblyCompany& company = Company();
    const ManagerId& id = _upgradeManagerObjective->TargetManager();
    ManagerConfig& config = *company.GetConfigById(id);
    // Level 0 is a manager not hired yet. The bonuses are recalculated before the event goes out,
    // so that its listeners already find those of level 1.
    if (config.Level == 0) {
        config.Level = 1;
        company.RecalculateManagerBonuses();
        EventsManager::SendEvent(ManagerUpgradeGameEvent{.ID = id, .NewLevel = 1, .Unlocked = true});
    }

    const ManagerCalculator& calculator = company.Settings()->GetManagerCalculator();
    const int cards = calculator.GetCardsToNextLevel(id, 2, config.Rarity);
    // Research is raised to the price, not increased by it: if the upgrade costs 50, a player with
    // 30 ends at 50 and one with 80 keeps 80.
    const int points = calculator.GetResearchPointsForUpgrade(id, 1, ManagerRarity::Common);
    // Not earned, so no objective counts it.
    if (company.ResearchPoints.Value() < points) company.ResearchPoints.SetValue(points);
    // Cards are topped up by the gap alone: if 5 are needed and 3 are held, 2 are added. A second
    // run finds enough and adds none, so relaunching does not pile up cards.
    const int held = company.PlayerCollectibles().GetNumCards(id);
    if (held < cards) company.PlayerCollectibles().AddManagerCard(id, config.Rarity, cards - held);
    ShowManagerUpgrades(true);
}

RankScenario::ElementIds ScenarioSecondPrestige::StartElements() const {
    // Only the first two lines are opened at the start; the third comes with
    // LastObjectiveElements, after the chest.
    ElementIds ids = GetLineElementsId(_firstLine->ManageableID());
    std::ranges::move(GetLineElementsId(_secondLine->ManageableID()), std::back_inserter(ids));
    ids.emplace_back(ObjectivePanel);
    // The manager's objective is converted by hand because a braced list in a range-for needs a
    // single element type. The explicit ids in the loop below are there for the same reason.
    for (const auto& objective : {_upgradeFirstStageObjective, _clubDancesObjective, _earnResearchObjective,
                                  _collectChestObjective, std::shared_ptr<Objective>(_upgradeManagerObjective)})
        ids.push_back(ButtonOf(objective));
    std::ranges::move(TutorialElements::WindowExtras(AssemblyType::Line), std::back_inserter(ids));
    for (const RegisteredElementId& id :
         {TutorialElements::OfWindow(UpgradeButton, AssemblyType::Line), RegisteredElementId(AssemblyManagerPanel),
          RegisteredElementId(AssemblyManagerUpgradePanel), RegisteredElementId(ClaimRewardWindowClaim),
          RegisteredElementId(ClaimRewardWindowClose), RegisteredElementId(BottomHudBoostAdButton),
          RegisteredElementId(TopHudProfile)})
        ids.push_back(id);
    return ids;
}

RankScenario::ElementIds ScenarioSecondPrestige::LastObjectiveElements() const {
    ElementIds ids = GetLineElementsId(_thirdLine->ManageableID());
    // The dispatchers are registered once per line, so each id carries its line's id text.
    for (const Ref<AssemblyLine>& line : {_firstLine, _secondLine, _thirdLine})
        ids.emplace_back(AssemblyManagerDispatcher, line->IdText());
    ids.push_back(ButtonOf(_lastObjective));
    for (const auto type : {ClaimRewardWindowClose, BottomHudStoreButton, TopHudRankUp, TopHudAddCurrencySoft,
                            TopHudAddCurrencyResearch, TopHudAddCurrencyHard})
        ids.emplace_back(type);
    std::ranges::move(GetStoreButtonIds(), std::back_inserter(ids));
    return ids;
}

Task<> ScenarioSecondPrestige::ChestObjectiveOnShow() const {
    co_await WaitUntil([this] { return TutorialClub::IsOnShow(_collectChestObjective); });
    EngineLog::Info("step end");
}

Task<> ScenarioSecondPrestige::RankUpEnding() const {
    // Sent before the wait, so the confirmation is already active when the last reward is claimed.
    EventsManager::SendEvent(SetActiveRankUpConfirmationGameEvent{true});
    co_await WaitUntil(&AreAllObjectivesCompletedAndClaimed);
    TutorialElements::Enable({TopHudRankUp});
    // A local of the coroutine: the arrow stays up until the level has passed 2, then goes as the
    // task returns.
    const Subscription arrow = PointAtFrom(TopHudRankUp, Arrows::Up);
    co_await WaitUntil([] { return Company().PrestigeLevel() > 2; });
}
