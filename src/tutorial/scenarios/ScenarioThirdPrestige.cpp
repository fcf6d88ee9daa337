/*
 * Teaches the train's upgrade, leaves the player free for a while, teaches the crane's upgrade and
 * then waits out the rank. Each lesson has a Prepare task that narrows the screen, a step that
 * waits for level 2 and a Cleanup that hands controls back. Prepare and the lesson are skipped
 * when the level is already reached, but Cleanup runs regardless, since each launch starts with
 * the same locks. BuildTutorialFlow must run before TutorialInit, which reads the crane's
 * objective that the former looks up.
 */
#include "tutorial/scenarios/ScenarioThirdPrestige.h"

#include "economy/calculators/AssemblyCraneCalculator.h"
#include "economy/calculators/AssemblyTrainCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "framework/events/EventsManager.h"
#include "rewards/objectives/ObjectiveSystem.h"
#include "rewards/objectives/ObjectivesCollection.h"
#include "rewards/objectives/kinds/UpgradeAssemblyElementObjective.h"
#include "store/offers/SpecialOfferSystem.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/steps/BasicSteps.h"
#include "tutorial/steps/UpgradeSteps.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/hud/top/TopHudObjectiveElement.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "windows/rateus/RateUsSystem.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputSystem.h"

using enum RegisteredElementType;
using Display = TaskDisplayType;
using TutorialClub::Company;
using TutorialClub::GetObjective;

namespace {

const ThirdPrestigeScenarioSettings& Settings() { return TutorialSettings::Get().thirdPrestigeScenarioSettings; }

RegisteredElementId LevelButtonOf(const std::shared_ptr<UpgradeAssemblyElementObjective>& objective) {
    return {AssemblyLevelButton, objective->TargetId().ToString()};
}

// The objective's card in the top HUD, once it shows there.
Ref<TopHudObjectiveElement> CardOf(const Objective& objective) {
    // An empty result means either that the HUD is not there or that no card holds the objective.
    // Callers must check it or wait.
    const Ref<TopHudView> hud = TutorialWindows::Find<TopHudView>();
    if (!hud) return {};
    for (const auto& card : hud->GetComponentsInChildren<TopHudObjectiveElement>(true)) {
        // Cards are matched by ObjectiveId and not by address, and those without an objective are
        // passed over.
        if (card->CachedObjective() && card->CachedObjective()->ObjectiveId == objective.ObjectiveId) return card;
    }
    return {};
}

// Train and crane share every setting of the lesson except the message, so a change here affects
// both.
UpgradeLesson Lesson(std::string message) {
    return {.display = Display::TutorialMessage | Display::TaskPanel,
            .message = std::move(message),
            .autoFocus = true,
            .focusWithFovChange = Settings().focusWithFovChange,
            .useTutorialShadow = Settings().useTutorialShadow};
}

BigValue FirstUpgradeCost(const TransportCalculator& calculator) { return calculator.GetUpgradeCost(0, 1); }

}  // namespace

void ScenarioThirdPrestige::BuildTutorialFlow() {
    // Two objectives at a time until the end of free play, when AddFreePlay raises the number to
    // three. Each launch starts at two again, and the flow lifts it once its condition holds.
    SetSimultaneuslyShownObjectives(2);
    for (int index = 0; index < std::ssize(_lines); ++index) _lines[index] = &TutorialClub::Line(index);
    _earnResearchObjective = GetObjective("prestige_3_earn_research");
    _upgradeTrainObjective = GetObjective<UpgradeAssemblyElementObjective>("prestige_3_upgrade_train");
    _upgradeCraneObjective = GetObjective<UpgradeAssemblyElementObjective>("prestige_3_upgrade_crane");
    _produceJeepObjective = GetObjective("prestige_3_produce_jeep");

    // In sight from the start, and of no use until its lesson.
    TutorialElements::Disable({LevelButtonOf(_upgradeTrainObjective)});
    // The offer system is optional. The subscription only ever enables the icon: when offers run
    // out, the icon is left as it is.
    if (const auto offers = Systems::Find<SpecialOfferSystem>()) {
        _cd += offers->AnySpecialOfferAvailable().Subscribe([](bool available) {
            if (available) TutorialElements::Enable({TopHudSpecialOfferIcon});
        });
    }

    AddTrainLesson();
    AddFreePlay();
    AddCraneLesson();
    AddRankEnd();
}

void ScenarioThirdPrestige::TutorialInit() {
    RankScenario::TutorialInit();
    // True as long as the crane's objective is open; RankEnd works it out again once the lessons
    // are over.
    Systems::Get<TutorialSystem>()->DisableHUDInit = !_upgradeCraneObjective->IsCompleted();
    LockInterface();
    AllowDrones(false);
    Systems::Get<AssemblySiteSystem>()->CanShowManagerUpgrade.SetValue(true);
}

void ScenarioThirdPrestige::Dispose() {
    // The button is known only after CleanupTrainUpgrade, so it is null if the scenario ends
    // sooner. Clearing the reference makes a second Dispose harmless to the button.
    if (_trainViewUpgradeButton) _trainViewUpgradeButton->Node().SetActive(true);
    _trainViewUpgradeButton = nullptr;
    // Brings the crane's vault back when the scenario ends in the middle of the train lesson,
    // before CleanupTrainUpgrade could do it.
    _hiddenVault.Dispose();
    RankScenario::Dispose();
    if (const auto sites = Systems::Find<AssemblySiteSystem>()) sites->CanShowManagerUpgrade.SetValue(true);
}

void ScenarioThirdPrestige::AddTrainLesson() {
    // Judged by the train's level, not by its objective: at level 2 the lesson is skipped even if
    // the reward is unclaimed. AddRankEnd looks after the objective itself.
    const Condition toUpgrade = [this] { return TrainLevel() < 2; };
    const BigValue cost = FirstUpgradeCost(Company().Settings()->GetAssemblyTrainCalculator());
    Add({
        Do([this] {
            // What is disabled here comes back in free play: StartElements lists each of these, so
            // an addition to this list belongs there too.
            TutorialElements::Disable({BottomHudStoreButton, BottomHudManagersButton, BottomHudBoostAdButton,
                                       AssemblyManagerPanel, TopHudAddCurrencySoft, TopHudAddCurrencyResearch,
                                       TopHudAddCurrencyHard});
            TutorialElements::Enable({{IslandAssemblySlot, _lines[0]->IdText()}});
            TutorialElements::Release({AssemblyManagerUpgradePanel});
        }),
        Await(&TutorialWindows::OpenBothHuds),
        If(toUpgrade, Await([this] { return PrepareForTrainUpgrade(); })),
    });
    AddReported(
        "tut_train_1",
        {If(toUpgrade,
            Make<UpgradeAssemblyToLevelStep>(_upgradeTrainObjective->TargetId(), 2, cost, Lesson("tut_train_1")),
            TrainUpgradeStepId)});
    // Has no condition, because BuildTutorialFlow disables the train's level button on each
    // launch. A player whose train is already at level 2 would otherwise be left with a dead
    // button.
    Add({Do([this] { CleanupTrainUpgrade(); })});
}

void ScenarioThirdPrestige::AddFreePlay() {
    // At least two of the three must be claimed, whichever they are: train and research give 2 > 1
    // and free play ends, while the train alone gives 1 > 1 and it goes on.
    const auto claimedFirst = [this] {
        return std::ranges::count_if(
                   std::array{_produceJeepObjective, std::shared_ptr<Objective>(_upgradeTrainObjective),
                              _earnResearchObjective},
                   [](const auto& objective) { return objective->GetRewardState() == RewardState::AlreadyClaimed; }) >
               1;
    };
    Add({
        Do([this] {
            // Undoes the lock that PrepareForTrainUpgrade put on the objective buttons; the player
            // needs them to claim rewards and so to end this part.
            SetAllObjectiveButtonsLocked(false);
            // The list is gathered inside the step, not while the flow is built, so managers
            // unlocked in the meantime are in it.
            TutorialElements::Release(StartElements());
            Systems::Get<AssemblySiteSystem>()->CanShowManagerUpgrade.SetValue(true);
            // Kept with the scenario's subscriptions because the arrow has to outlast this step,
            // which ends at once.
            _cd += ArrowToTheNextStage();
        }),
        Until(claimedFirst),
        Do([] {
            SetSimultaneuslyShownObjectives(3);
            UnlockRankUnlocked();
        }),
    });
}

Subscription ScenarioThirdPrestige::ArrowToTheNextStage() const {
    // Past the bar, the rank's next task needs the stage that is for sale, and nothing else tells a new player where
    // to get it: the arrow shows it while the player can pay for it, until it is bought.
    const auto forSale = std::ranges::find_if(_lines, [](const Ref<AssemblyLine>& line) { return !line->Unlocked(); });
    // With every stage bought or the task already done there is nothing to point at, and an empty
    // subscription is returned. The end check must come first, as the iterator is dereferenced
    // below.
    if (forSale == _lines.end() || _produceJeepObjective->IsCompleted()) return {};
    // The closure copies the reference to the line, since it is called after this method and its
    // iterator are gone.
    const auto wanted = [line = *forSale] { return line && TutorialClub::CanBuy(*line); };
    return PointAt({AssemblyUnlockSoftButton, (*forSale)->IdText()}, TutorialSettings::Get().ArrowBuildAssemblyLine,
                   ArrowPriority::Step, wanted);
}

void ScenarioThirdPrestige::AddCraneLesson() {
    const Condition toUpgrade = [this] { return CraneLevel() < 2; };
    const BigValue cost = FirstUpgradeCost(Company().Settings()->GetAssemblyCraneCalculator());
    const std::string crane = _upgradeCraneObjective->TargetId().ToString();
    // First the objective has to come on show, which may take claiming others. Then, for a lesson
    // still to be played, the elements released so far are disabled. The crane's own two buttons
    // are released after that, so that they remain usable during the lesson.
    Add({
        If(NotCompleted(_upgradeCraneObjective),
           Until([this] { return TutorialClub::IsOnShow(_upgradeCraneObjective); })),
        If(toUpgrade, Do(&TutorialElements::DisableReleased)),
        Await([] { return AnimationSystem::WaitForAnimationsToEnd(); }),
        Release({{AssemblyLevelButton, crane}, {AssemblyUnlockSoftButton, crane}}),
        If(toUpgrade, Await([this] { return PrepareForCraneUpgrade(); })),
    });
    AddReported(
        "tut_crane_1",
        {If(toUpgrade,
            Make<UpgradeAssemblyToLevelStep>(_upgradeCraneObjective->TargetId(), 2, cost, Lesson("tut_crane_1")),
            CraneUpgradeStepId)});
    Add({Do([this] { CleanupCraneUpgrade(); })});
}

void ScenarioThirdPrestige::AddRankEnd() {
    // The lessons go by levels and these waits by objectives, so a player who has the level but
    // has not finished the objective is held here, the train's first and then the crane's.
    Add({
        If(NotCompleted(_upgradeTrainObjective), Make<WaitUntilObjectiveFinishedStep>(_upgradeTrainObjective, true)),
        If(NotCompleted(_upgradeCraneObjective), Make<WaitUntilObjectiveFinishedStep>(_upgradeCraneObjective, true)),
    });
    const Step end = Await([this] { return RankEnd(); });
    // After the rank-up there is nothing to wait for, so a flow that arrives late passes straight
    // through.
    Add({If([] { return Company().PrestigeLevel() == 3; }, end, "ThirdPrestigeWaitForRankEnd")});
}

Task<> ScenarioThirdPrestige::RankEnd() const {
    Systems::Get<RateUsSystem>()->TutorialLocking = false;
    Systems::Get<TutorialSystem>()->DisableHUDInit = !_upgradeCraneObjective->IsCompleted();
    EventsManager::SendEvent(SetActiveRankUpConfirmationGameEvent{true});
    co_await WaitUntil([] { return Company().PrestigeLevel() > 3; });
}

void ScenarioThirdPrestige::SetSimultaneuslyShownObjectives(int count) {
    const Ref<ObjectiveSystem> objectives = Systems::Get<ObjectiveSystem>();
    const std::shared_ptr<ObjectivesRankCollection>& rank = objectives->CurrentRankCollection();
    // Without a rank collection or any group the current list stays as it was. Otherwise only the
    // first group's number is changed.
    if (!rank || rank->Groups.empty()) return;
    rank->Groups.front().NumberOfSimultaneouslyShownObjectives = count;
    // The new number has no effect on a list that is already filled. Going from 2 to 3, the two
    // entries are dropped and the list is filled again from empty, so neither is entered twice.
    objectives->CurrentPrestigeObjectives.Clear();
    objectives->FillCurrentObjectives();
}

void ScenarioThirdPrestige::SetAllObjectiveButtonsLocked(bool locked) {
    // Goes over all of the rank's objectives and not just those on show, so one that comes up
    // during a lesson is locked as well.
    for (const ObjectivePtr& objective : Systems::Get<ObjectiveSystem>()->AllPrestigeObjectives)
        TutorialElements::Set({ButtonOf(objective)},
                              locked ? RegisteredElementState::NonInteractive : RegisteredElementState::Interactive);
}

int ScenarioThirdPrestige::TrainLevel() const { return TutorialClub::FirstSite().GetAssemblyTrain().Level().Value(); }

int ScenarioThirdPrestige::CraneLevel() const { return TutorialClub::FirstSite().GetAssemblyCrane().Level().Value(); }

Task<> ScenarioThirdPrestige::PrepareForTrainUpgrade() {
    // The card lives in the top HUD, so the HUD has to be open and at rest before it is looked up.
    // Here a missing card is tolerated and merely keeps its usual description.
    co_await TutorialWindows::Opened<ITopHudView>();
    co_await AnimationSystem::WaitForAnimationsToEnd();
    if (const auto card = CardOf(*_upgradeTrainObjective)) {
        card->overrideDescriptionLocKey = "tut_train_objective_desc";
        card->RefreshLocalizations();
    }
    // Held in a field because the vault must stay hidden after this task returns, for as long as
    // the upgrade step plays.
    _hiddenVault = TutorialElements::Conceal({AssemblyVault, _upgradeCraneObjective->TargetId().ToString()});
    SetAllObjectiveButtonsLocked(true);
    TutorialWindows::CloseAll();
}

void ScenarioThirdPrestige::CleanupTrainUpgrade() {
    // The concealment is lifted before the vault is enabled below. If the lesson was skipped,
    // nothing was concealed and this has no effect.
    _hiddenVault.Dispose();
    TutorialElements::Enable({LevelButtonOf(_upgradeTrainObjective),
                              TutorialElements::OfWindow(UpgradeButton, AssemblyType::Train),
                              TutorialElements::OfWindow(AssemblyWindowCloseButton, AssemblyType::Train),
                              {AssemblyVault, _upgradeCraneObjective->TargetId().ToString()}});
    // Remembered for Dispose, which sets its node active. It can be null, hence the check on the
    // next line.
    _trainViewUpgradeButton = TutorialElements::Find(TutorialElements::OfWindow(UpgradeButton, AssemblyType::Train));
    if (_trainViewUpgradeButton) _trainViewUpgradeButton->SetControlsInteractiveness(true);
    // All the lines' buy buttons are released, whichever stage comes next; ArrowToTheNextStage
    // points at one of these in free play.
    ElementIds unlockButtons;
    for (const Ref<AssemblyLine>& line : _lines) unlockButtons.emplace_back(AssemblyUnlockSoftButton, line->IdText());
    TutorialElements::Release(unlockButtons);
}

RankScenario::ElementIds ScenarioThirdPrestige::StartElements() const {
    // The managers listed are those unlocked at the time of the call, so the result must not be
    // kept for later use.
    ElementIds ids = GetAllUnlockedManagersIds(Company());
    for (const Ref<AssemblyLine>& line : _lines)
        std::ranges::move(GetLineElementsId(line->ManageableID()), std::back_inserter(ids));
    std::ranges::move(TutorialElements::WindowExtras(AssemblyType::Line), std::back_inserter(ids));
    ids.push_back(TutorialElements::OfWindow(UpgradeButton, AssemblyType::Line));
    for (const auto type :
         {ObjectivePanel, AssemblyManagerPanel, AssemblyManagerUpgradePanel, TopHudAddCurrencySoft,
          TopHudAddCurrencyResearch, TopHudAddCurrencyHard, BottomHudStoreButton, BottomHudBoostAdButton,
          BottomHudManagersButton, ClaimRewardWindowClaim, ClaimRewardWindowClose, TopHudProfile, TopHudRankUp,
          ManagersWindowCloseButton, ManagersWindowScroll, ManagersWindowSortButton, ManagerDetailsCloseButton,
          ManagerDetailsUpgradeButton})
        ids.emplace_back(type);
    std::ranges::move(GetStoreButtonIds(), std::back_inserter(ids));
    return ids;
}

Task<> ScenarioThirdPrestige::PrepareForCraneUpgrade() {
    Systems::Get<CameraSystem>()->SetSecondaryAxisLockOffset(0);
    TutorialWindows::CloseAll();
    // The player's own camera moves are barred while the lesson's auto focus leads the view.
    Systems::Get<InputSystem>()->LockKeyFunction(KeyFunction::MoveCamera);
    SetAllObjectiveButtonsLocked(true);
    co_await TutorialWindows::OpenTopHud(true);
    // Needs the top HUD opened just above: without it CardOf finds nothing and this wait would not
    // end. Once it has passed, the card can be used without a null check.
    co_await WaitUntil([this] { return CardOf(*_upgradeCraneObjective) != nullptr; });
    const Ref<TopHudObjectiveElement> card = CardOf(*_upgradeCraneObjective);
    card->overrideDescriptionLocKey = "tut_crane_objective_desc";
    card->RefreshLocalizations();
}

void ScenarioThirdPrestige::CleanupCraneUpgrade() {
    TutorialElements::Enable(
        {LevelButtonOf(_upgradeCraneObjective), TutorialElements::OfWindow(UpgradeButton, AssemblyType::Crane),
         TutorialElements::OfWindow(AssemblyWindowCloseButton, AssemblyType::Crane), TopHudReferrals});
    // The drone's notice shares the objectives' panel.
    if (const auto panel = TutorialElements::Find(ObjectivePanel)) panel->SetControlsActiveness(false);
    // Drones have been kept away since TutorialInit, and the objective buttons locked since
    // PrepareForCraneUpgrade; both come back here, also when the lesson was skipped.
    AllowDrones(true);
    SetAllObjectiveButtonsLocked(false);
    TutorialClub::AllowGestures(TutorialClub::AllButSwitchingSite);
    UnlockRankUnlocked();
}
