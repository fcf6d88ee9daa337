/*
 * Leads the player to a plot and waits until the stage there is built, either for its own sake or
 * for an objective. Both steps prepare the HUD, move the camera if asked, explain, pause briefly
 * and only then point with an arrow. The helpers return an empty subscription or a finished task
 * for whatever the lesson leaves out, so the steps run the same sequence for every lesson.
 */
#include "tutorial/steps/BuildSteps.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/line/AssemblyLine.h"
#include "rewards/objectives/Objective.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "world/input/CameraSystem.h"

namespace {

// The player gets to look before the arrow comes.
constexpr double SecondsBeforeArrow = 0.5;
// The largest difference in field of view that still counts as the player not having zoomed.
constexpr float SameZoom = 0.01f;

RegisteredElementId UnlockButtonOf(const BuildLesson& lesson) {
    return {RegisteredElementType::AssemblyUnlockSoftButton, lesson.line->IdText()};
}

Subscription Spotlight(const BuildLesson& lesson) {
    return lesson.useTutorialShadow ? TutorialElements::Spotlight(UnlockButtonOf(lesson)) : Subscription();
}

Task<> Explain(const BuildLesson& lesson, TutorialMessageDisposableWrapper& message) {
    if (!ShowsMessage(lesson.display)) return Task<>::Completed();
    return message.ShowInfoMessage(lesson.message, TutorialMessagePlacementEnum::BuildAssemblyLine);
}

Subscription Arrow(const BuildLesson& lesson, std::function<bool()> wanted = {}) {
    if (!lesson.useArrow) return {};
    return PointAt(UnlockButtonOf(lesson), TutorialSettings::Get().ArrowBuildAssemblyLine, ArrowPriority::Step,
                   std::move(wanted));
}

}  // namespace

Task<> BuildAssemblyLineStep::StartStepTasks() {
    using enum TutorialStepState;
    // The progress events go out under this scenario whichever one runs the step.
    constexpr auto Scenario = TutorialScenarioEnum::FirstPrestige;
    const Ref<AssemblyLine> line = _lesson.line;

    TrySendStepEvent("tut_pl1_intro_1", Scenario, Started);
    TutorialWindows::CloseAll();
    co_await TutorialWindows::OpenTopHud(ShowsTasks(_lesson.display));
    if (_lesson.focusToLine) co_await TutorialClub::Focus(line->ManageableID(), true, true);
    Subscription spotlight = Spotlight(_lesson);
    TutorialMessageDisposableWrapper message;
    co_await Explain(_lesson, message);
    TrySendStepEvent("tut_pl1_intro_1", Scenario, Completed);

    co_await Delay(SecondsBeforeArrow);
    Subscription arrow = Arrow(_lesson);
    TrySendStepEvent("tut_pl1_intro_2", Scenario, Started);
    co_await WaitUntil([&] { return line->Unlocked(); });
    // Both pointers go as soon as the stage is unlocked, not at the end of the step, since the
    // wait below can last a whole production run.
    arrow.Dispose();
    spotlight.Dispose();
    // An automated stage passes at once; one without automation passes when its current production
    // has stopped.
    co_await WaitUntil([&] { return line->IsAutomated() || !line->ProductionOngoing.Value(); });
    TrySendStepEvent("tut_pl1_intro_2", Scenario, Completed);
}

Task<> BuildAssemblyLineObjectiveStep::StartStepTasks() {
    TutorialClub::AllowGestures(TutorialClub::UsualGestures);
    if (_resetWindows) {
        TutorialWindows::CloseAll(true);
        co_await TutorialWindows::OpenTopHud(ShowsTasks(_lesson.display));
        if (ShowsBottomHud(_lesson.display)) co_await TutorialWindows::OpenBottomHud();
    }
    // Leaving here, before the camera is touched, means there is no zoom to restore.
    if (_objective->IsCompleted()) co_return;

    const Ref<CameraSystem> camera = Systems::Get<CameraSystem>();
    const float previousFov = camera->CameraTargetFov();
    if (_lesson.focusToLine) co_await TutorialClub::Focus(_lesson.line->ManageableID(), false, true);
    // Read after the focus, as the value that the zoom is compared with once the lesson is over.
    const float tutorialFov = camera->CameraTargetFov();

    // Asked again because the objective may have been completed during the camera move.
    if (!_objective->IsCompleted()) co_await LeadToPlot();
    // With 30 after the focus, a target of 30.005 now differs by less than 0.01 and the old zoom
    // returns; at 31 the player has zoomed and the camera is left alone.
    if (_lesson.focusToLine && std::abs(camera->CameraTargetFov() - tutorialFov) < SameZoom) {
        camera->SetCameraFov(previousFov);
        camera->SetDefaultCameraX();
        camera->PositionSoftClamp();
    }
}

// A coroutine of its own, so that spotlight, message and arrow are gone by the time the caller
// zooms out.
Task<> BuildAssemblyLineObjectiveStep::LeadToPlot() {
    Subscription spotlight = Spotlight(_lesson);
    TutorialMessageDisposableWrapper message;
    co_await Explain(_lesson, message);
    co_await Delay(SecondsBeforeArrow);

    // The button is enabled only after the message and the pause, just before the arrow comes.
    TutorialElements::Enable({UnlockButtonOf(_lesson)});
    // The arrow shows the stage while the player can pay for it: a greyed NEW STAGE takes no tap.
    const Subscription arrow = Arrow(_lesson, [line = _lesson.line] { return line && TutorialClub::CanBuy(*line); });
    co_await WaitUntil([this] { return _objective->IsCompleted(); });
}
