/*
 * Greets the player with a single welcome window, its text taken from the company's timed event.
 * HUD initialization stays disabled from TutorialInit until Dispose, which then gives back
 * gestures and camera and shows the gameplay GUI.
 */
#include "tutorial/scenarios/EventScenarioFirstPrestige.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/company/AssemblyCompanySettings.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "events/company/EventCompanySettings.h"
#include "flow/GameFlowSystem.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/steps/BasicSteps.h"
#include "world/input/CameraSystem.h"

void EventScenarioFirstPrestige::BuildTutorialFlow() {
    const Asset<EventCompanySettings>& event = TutorialClub::Company().Settings()->TimedEventSettings;
    // Without a timed event there is no text to show, so the flow gets no step.
    if (!event) return;
    AddStep<TutorialFulscreenWindowStep>(event->CompanyWelcomeTextKey(), true, false);
}

void EventScenarioFirstPrestige::TutorialInit() { Systems::Get<TutorialSystem>()->DisableHUDInit = true; }

void EventScenarioFirstPrestige::Dispose() {
    ATutorialScenario::Dispose();
    if (const auto tutorial = Systems::Find<TutorialSystem>()) tutorial->DisableHUDInit = false;
    TutorialClub::AllowGestures(KeyFunction::All);
    // The flag and the gestures are restored even on quitting; camera and GUI are left alone then.
    if (Systems::ApplicationIsQuitting()) return;
    if (const auto camera = Systems::Find<CameraSystem>()) camera->UnlockTransformPosition(true);
    const Ref<AssemblySiteSystem> sites = Systems::Find<AssemblySiteSystem>();
    const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
    // The GUI is shown only over a club that exists.
    if (flow && sites && sites->CurrentAssemblyCompany()) flow->ShowGameplayGUI();
}
