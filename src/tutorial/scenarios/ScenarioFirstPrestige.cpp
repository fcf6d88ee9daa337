/*
 * Leads a new player through the first rank: build the first line, dance, upgrade it, earn, build
 * the second line, and rank up. The whole flow is queued in one go, and most lessons are guarded
 * by conditions on a line or an objective, so a player who comes back halfway skips what is done.
 * The interface starts locked, and each part releases just the elements that its lesson needs, so
 * the order of the parts matters. The unguarded steps between lessons restore the state that later
 * ones rely on. Dispose gives everything back, wherever the flow has stopped.
 */
#include "tutorial/scenarios/ScenarioFirstPrestige.h"

#include "economy/calculators/AssemblyLineCalculator.h"
#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "engine/core/tween/Tween.h"
#include "framework/events/EventsManager.h"
#include "framework/settings/GameSettings.h"
#include "rewards/objectives/kinds/CollectionObjective.h"
#include "rewards/objectives/kinds/UpgradeAssemblyElementObjective.h"
#include "tutorial/guidance/ArrowTasks.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/ITutorialStepsFactory.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "tutorial/steps/BasicSteps.h"
#include "tutorial/steps/BuildSteps.h"
#include "tutorial/steps/ClaimObjectiveIfAnyStep.h"
#include "tutorial/steps/EarnSteps.h"
#include "tutorial/steps/ExplainChestStep.h"
#include "tutorial/steps/ProduceSteps.h"
#include "tutorial/steps/UpgradeSteps.h"
#include "ui/hud/bottom/IBottomHud.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/production/AssemblyLineWindow.h"
#include "world/input/CameraSystem.h"
#include "world/input/InputSystem.h"

using enum RegisteredElementType;
using Display = TaskDisplayType;
using Place = TutorialMessagePlacementEnum;
using TutorialClub::AllowGestures;
using TutorialClub::GetObjective;

namespace {

constexpr float CameraReturnSeconds = 0.5f;
// Where the camera looks at the club after the first dance, and how far it zooms.
constexpr Vector3 CameraStartPosition{258, 715, -925};
constexpr float CameraStartFov = 11;

const FirstPrestigeScenarioSettings& Settings() { return TutorialSettings::Get().firstPrestigeScenarioSettings; }

}  // namespace

// Lines and objectives are looked up before the parts are added, because the parts already read
// from them while they queue their steps: the first line's id, the upgrade's target, the id of the
// small earning objective. The lines are plain pointers into the club, which owns them.
void ScenarioFirstPrestige::BuildTutorialFlow() {
    _firstLine = &TutorialClub::Line(0);
    _secondLine = &TutorialClub::Line(1);
    _upgradeLineObjective = GetObjective<UpgradeAssemblyElementObjective>("prestige_1_upgrade_first_line");
    _earnSmallObjective = GetObjective("prestige_1_earn_small");
    _buildSecondLineObjective = GetObjective("prestige_1_build_prod_type_car_sedan");
    _clubDancesObjective = GetObjective("prestige_1_build_cars");
    _earnBigObjective = GetObjective("prestige_1_earn_big");

    AddWelcome();
    AddFirstDances();
    AddFirstUpgrade();
    AddFirstEarnings();
    AddSecondStage();
    AddLastObjectives();
    AddRankUp();
}

// The base's setup comes first, then every element is hidden. The rank-up button is disabled on
// top of that and comes back only in AddRankUp, so the player cannot leave the rank before its
// lessons are over.
void ScenarioFirstPrestige::TutorialInit() {
    RankScenario::TutorialInit();
    LockInterface();
    TutorialElements::Disable({TopHudRankUp});
    AllowGoldForResearch(false);
}

// The base goes first: it unlocks the elements and ends the arrows kept in _cd. Then go the holds
// of this scenario alone, which may still be there if it ended early. The HUD is reopened last,
// when nothing is held back any more.
void ScenarioFirstPrestige::Dispose() {
    RankScenario::Dispose();
    _hiddenBanner.Dispose();
    _arrowDisposables.Clear();
    EventsManager::SendEvent(SetActiveRankUpConfirmationGameEvent{true});
    AllowGoldForResearch(true);
    ReopenHud();
}

// The camera's start, the welcome and the building lesson are for a first line that is not
// unlocked yet. The steps that release elements and set gestures have no such guard, since later
// parts need them in either case.
void ScenarioFirstPrestige::AddWelcome() {
    const std::string line = _firstLine->IdText();
    const Condition unbuilt = [this] { return !_firstLine->Unlocked(); };
    // The camera may not be moved during the welcome. The line's banner gets a hold of its own,
    // kept in _hiddenBanner until the building lesson begins.
    Add({If(unbuilt, Do(&OverrideDefaultCameraPosition)), Do([this, line] {
             AllowGestures(TutorialClub::UsualGestures & ~KeyFunction::MoveCamera);
             _hiddenBanner = TutorialElements::Conceal({AssemblyLineBanner, line});
             TutorialElements::Release({TopHudProfile, {AssemblyLockedElements, line}, {IslandAssemblySlot, line}});
         })});
    AddReported("tut_intro", {If(unbuilt, Make<TutorialFulscreenWindowStep>("tutorial_1_1", true, false))});

    // These settings are read while the flow is built, unlike those inside conditions, which are
    // read when the steps are played.
    const BuildLesson lesson{.line = _firstLine,
                             .display = Display::TutorialMessage,
                             .message = "tutorial_1_2",
                             .focusToLine = Settings().firstLineBuildFocus,
                             .useArrow = Settings().firstLineBuildUseTutorialArrow,
                             .useTutorialShadow = Settings().useTutorialShadow};
    // Gestures narrow to selecting and raycasts, so that the player can do little but tap what is
    // released. They stay so until RestoreCamera widens them again. The banner needs both its
    // release and the end of its own hold.
    Add({
        Await([unbuilt] { return TutorialWindows::OpenTopHud(!unbuilt()); }),
        Do([this, line] {
            AllowGestures(KeyFunction::Select | KeyFunction::Raycast);
            TutorialElements::Release({{AssemblyUnlockSoftButton, line}, {AssemblyLineBanner, line}});
            _hiddenBanner.Dispose();
        }),
        If(unbuilt, Make<BuildAssemblyLineStep>(lesson)),
    });
}

// Three reported parts teach one objective: the first tap, a word about the cash, then dancing
// until the objective is completed. Each asks anew whether it is completed, so the later ones are
// skipped if it is by then.
void ScenarioFirstPrestige::AddFirstDances() {
    const auto dances = GetObjective<IntValueCollectionObjective>("prestige_1_produce_hatchback");
    const Condition toDance = NotCompleted(dances);
    AddReported("tut_buildcar1_1", {
                                       Release({{AssemblyLineDispatcher, _firstLine->IdText()}}),
                                       If(toDance, Await([this] { return TapToProduce(); })),
                                   });
    // The camera only goes back if the building lesson had focused on the line in the first place.
    AddReported("tut_buildcar1_2",
                {
                    If([toDance] { return Settings().firstLineBuildFocus && toDance(); },
                       Await([this] { return MoveCameraToStartPosition(); })),
                    If(toDance, Make<TapToCloseTutorialMessageStep>("tutorial_1_6", Place::CashTransportation)),
                });
    // Not guarded, even if the dances are done: the gestures were narrowed before the building
    // lesson and would otherwise stay so.
    Add({Do(&RestoreCamera), Release({ButtonOf(dances), ClaimRewardWindowClose})});

    const Step produce =
        Make<ProduceUnitObjectiveStep>(dances, *_firstLine, Display::TutorialMessage | Display::TaskPanel,
                                       "tutorial_1_7", true, ArrowPriority::UrgentTap);
    AddReported("tut_buildcar1_3", {If(toDance, produce, "FirstPrestigeProduceHatchback")});
}

// Money for the upgrade is given before the lesson asks for it. The second line's objective button
// is disabled meanwhile, and AddSecondStage releases it when its turn comes. Windows are closed
// and celebrations waited for at the end, so that the next message does not appear among them.
void ScenarioFirstPrestige::AddFirstUpgrade() {
    const AssemblyElementId target = _upgradeLineObjective->TargetId();
    const Condition toUpgrade = NotCompleted(_upgradeLineObjective);
    const UpgradeLesson lesson{.display = Display::TutorialMessage | Display::TaskPanel,
                               .message = "tutorial_1_8",
                               .useTutorialShadow = Settings().useTutorialShadow};
    Add({
        Await(&TutorialWindows::CelebrationsEnded),
        If(toUpgrade, Do([this] { AddMoneyForUpgradingAssembly(); })),
        Release({TutorialElements::OfWindow(UpgradeButton, target.assemblyType),
                 {AssemblyLevelButton, target.ToString()},
                 ObjectivePanel,
                 ClaimRewardWindowClaim,
                 ButtonOf(_upgradeLineObjective),
                 ButtonOf(_earnSmallObjective)}),
        Do([this] { TutorialElements::Disable({ButtonOf(_buildSecondLineObjective)}); }),
        If(toUpgrade, Do([this] { _didUpgradeLineThisLaunch = true; })),
        If(toUpgrade, Make<UpgradeAssemblyToLevelObjectiveStep>(_upgradeLineObjective, lesson)),
        Do([] { TutorialWindows::CloseAll(); }),
        Await(&TutorialWindows::CelebrationsEnded),
    });
    // The flag stands in for toUpgrade, which is false by now because the upgrade has just
    // completed the objective. It was set just before the lesson, while the upgrade was still to
    // be done.
    AddReported("tut_pl1_upgrade_3",
                {If([this] { return _didUpgradeLineThisLaunch; },
                    Make<TapToCloseTutorialMessageStep>("tutorial_1_10", Place::EarnCurrencyToExpand))});
}

void ScenarioFirstPrestige::AddFirstEarnings() {
    // Looked up again by its id, because the step needs it as a CollectionObjective and the field
    // holds it as a plain objective.
    const Step earn =
        Make<EarnCurrencyObjectiveStep>(GetObjective<CollectionObjective>(_earnSmallObjective->ObjectiveId),
                                        Display::TutorialMessage | Display::TaskPanel | Display::BottomHud, true);
    Add({
        Release(TutorialElements::WindowExtras(AssemblyType::Line)),
        Release({BottomHudBoostAdButton}),
        Await([]() -> Task<> {
            // The bottom HUD comes once the stage's window, if it is open, has gone.
            if (TutorialWindows::IsShown<IAssemblyLineWindow>()) {
                // The window is found anew at each check, so no pointer to it is kept while it
                // closes. No window at all counts as gone, as does one whose animation has reached
                // Hidden.
                co_await WaitUntil([] {
                    const auto window = dynamic_cast<UIWindow*>(TutorialWindows::Find<IAssemblyLineWindow>().Get());
                    return !window || window->AnimationStatus() == UIAnimStatus::Hidden;
                });
            }
            Systems::Get<CanvasUISystem>()->OpenBottomHud();
            co_await TutorialWindows::Opened<IBottomHud>();
        }),
    });
    AddReported("tut_rank1_task2", {If(NotCompleted(_earnSmallObjective), earn)});
}

// The introduction depends on the line being locked, the money and the building lesson on the
// objective being uncompleted, and the claim on its reward. So a player who has built the line but
// not claimed the reward goes straight to the claim.
void ScenarioFirstPrestige::AddSecondStage() {
    const Condition toBuild = NotCompleted(_buildSecondLineObjective);
    const BuildLesson lesson{.line = _secondLine,
                             .display = Display::TaskPanel | Display::BottomHud,
                             .focusToLine = Settings().secondLineBuildFocus,
                             .useTutorialShadow = Settings().useTutorialShadow};
    Add({Await(&TutorialWindows::CelebrationsEnded)});
    AddReported("tut_task_1", {If([this] { return !_secondLine->Unlocked(); },
                                  Make<TutorialFulscreenWindowStep>("tutorial_1_13", false, true))});
    Add({
        Do([] { AllowGestures(TutorialClub::UsualGestures); }),
        If(toBuild, Do([this] { AddMoneyForPurchasingSecondLine(); })),
        Release(GetLineElementsId(_secondLine->ManageableID())),
    });
    // Releasing the line's objective button also ends the disabling from AddFirstUpgrade.
    AddReported(
        "tut_pl2_intro",
        {
            Release({ButtonOf(_buildSecondLineObjective), ButtonOf(_earnBigObjective), ButtonOf(_clubDancesObjective)}),
            If(toBuild, Make<BuildAssemblyLineObjectiveStep>(_buildSecondLineObjective, lesson, false)),
        });
    AddReported("tut_task_2", {If(NotClaimed(_buildSecondLineObjective), Make<ClaimObjectiveIfAnyStep>(true))});
}

// Either of the last two objectives may be finished before its turn, so rewards that are ready are
// claimed first, and the flow waits for the big earning only if it is still unclaimed after that.
// The hint arrows are set up only while its reward is locked, as there is nothing left to hint at
// otherwise.
void ScenarioFirstPrestige::AddLastObjectives() {
    Add({
        If(NotClaimed(_clubDancesObjective), Make<ClaimObjectiveIfAnyStep>(true)),
        If([this] { return _earnBigObjective->GetRewardState() == RewardState::Locked; },
           Await([this] { return SetupArrows(); })),
        If(NotClaimed(_earnBigObjective), Make<ClaimObjectiveIfAnyStep>(true)),
        If(NotClaimed(_earnBigObjective), Make<WaitUntilObjectiveFinishedStep>(_earnBigObjective, true)),
        Await(&TutorialWindows::CelebrationsEnded),
        // The upgrade arrows stay to the end.
        Do([this] { _arrowDisposables.Clear(); }),
    });
}

void ScenarioFirstPrestige::AddRankUp() {
    Add({Release({TopHudRankUp})});
    // The factory is asked while the flow is built, so it must be registered before the scenario
    // starts.
    AddReported("tut_rankup_1", {Systems::Get<ITutorialStepsFactory>()->GetOpenRankWindowStep()});
    // The second rank's scenario reports the end.
    Add({Report("tut_manager_1", TutorialStepState::Started),
         Make<ExplainChestStep>(ChestPopupAnimationState::RewardIdle, "tut_manager_1", Place::ChestAnimation)});
}

// Initialize is called between reading the default position and setting it back, so the value from
// before is kept if the settings leave the start alone. Otherwise only the camera itself is moved,
// and RestoreCamera later returns it to the default.
void ScenarioFirstPrestige::OverrideDefaultCameraPosition() {
    const Ref<CameraSystem> camera = Systems::Get<CameraSystem>();
    const Vector3 defaultPos = camera->DefaultPos();
    camera->Initialize();
    if (!Settings().changeCameraStartSettings) return camera->SetDefaultPos(defaultPos);
    camera->SetWorldCameraPositionX(Settings().cameraStartPosition);
    camera->SetWorldCameraPositionY(Settings().cameraStartPosition);
}

void ScenarioFirstPrestige::RestoreCamera() {
    // Before the early return, because the gestures must come back whether or not the camera's
    // start was changed.
    AllowGestures(TutorialClub::UsualGestures);
    if (!Settings().changeCameraStartSettings) return;
    const Ref<CameraSystem> camera = Systems::Get<CameraSystem>();
    camera->SetWorldCameraPositionX(camera->DefaultPos());
    camera->SetWorldCameraPositionY(camera->DefaultPos());
    camera->SetCameraFov(camera->CameraTargetFov());
}

// Back from the stage to the view of the club's start, while the player cannot drag the camera.
Task<> ScenarioFirstPrestige::MoveCameraToStartPosition() {
    const Ref<CameraSystem> camera = Systems::Get<CameraSystem>();
    const Ref<InputSystem> input = Systems::Get<InputSystem>();
    input->LockKeyFunction(KeyFunction::MoveCamera);
    const Vector3 from = camera->MainCam().WorldPosition();
    const float fromFov = camera->MainCam().FieldOfView();
    // Height and zoom are blended from where the camera stood, while X is set to its default at
    // each tick. Halfway, after 0.25 seconds, a field of view that began at 21 is at 16, on its
    // way to 11. The lambda refers to this method's locals, which live on because the stream is
    // awaited here.
    const Observable<float> move = Tweens::Stream(CameraReturnSeconds, Ease::Linear).Do([&](float progress) {
        camera->SetDefaultCameraX();
        camera->SetWorldCameraPositionY(glm::mix(from, CameraStartPosition, progress));
        camera->SetCameraFov(glm::mix(fromFov, CameraStartFov, progress));
    });
    co_await WhenCompleted(move);
    input->UnlockKeyFunction(KeyFunction::MoveCamera);
}

// The arrow and the message are both held by locals, so they go when the method ends, the arrow
// first.
Task<> ScenarioFirstPrestige::TapToProduce() {
    TutorialMessageDisposableWrapper message;
    // A quick player does not wait for the arrow.
    const Task<> tapped = WaitUntil([this] { return _firstLine->ProductionOngoing.Value(); });
    co_await message.ShowInfoMessage("tutorial_1_4", Place::TapToProduce);
    co_await Delay(TutorialSettings::Get().SecondsToUnlockInput());
    const Subscription arrow = ArrowPulseWhenTapRequiredTask(*_firstLine, 0);
    // The watch began before the words came up, so a dance started during them or during the delay
    // has completed it already, and this wait ends at once.
    co_await tapped;
}

// Sums the price of each step from level 1 to the target: for a target of 3, the costs at levels 1
// and 2. The sum is added on top of what the player has.
void ScenarioFirstPrestige::AddMoneyForUpgradingAssembly() const {
    BigValue cost;
    for (int level = 1; level < _upgradeLineObjective->TargetLevel(); ++level)
        cost += _firstLine->Calculator().GetUpgradeCost(0, 0, level);
    TutorialClub::Company().GainSoftCurrency(cost);
}

// Gives only the difference between the price and the balance: with a price of 500 and 120 in
// hand, 380 is added.
void ScenarioFirstPrestige::AddMoneyForPurchasingSecondLine() const {
    AssemblyCompany& company = TutorialClub::Company();
    company.GainSoftCurrency(_secondLine->Calculator().GetUnlockCostSoftCurrency(0, 1) - company.SoftCurrency.Value());
}

// Waits for both the end of the celebrations and the bottom HUD, in whichever order they come,
// before it shows an arrow.
Task<> ScenarioFirstPrestige::SetupArrows() {
    co_await WhenAll(TutorialWindows::CelebrationsEnded(), TutorialWindows::Opened<IBottomHud>());
    _arrowDisposables.Clear();
    // Two groups for two lifetimes: the arrows here go once the big earning is dealt with, in
    // AddLastObjectives, while those in _cd stay until the scenario is disposed.
    _arrowDisposables += ArrowToBoost();
    _arrowDisposables += ArrowsToIdleStages(IdleSecondsBeforeHint, ArrowPriority::UrgentTap);
    _cd += ArrowPulseWhenAvailableToUpgrade(*_firstLine);
    _cd += ArrowPulseWhenAvailableToUpgrade(*_secondLine);
}
