/*
 * Guides a promotion as a loop over three screens: the club, the managers list and the manager's
 * details. Each turn looks up the current screen, teaches its one tap and ends when the screen
 * changes or the objective is completed, so backing out simply leads to another turn for the
 * earlier screen. One message object is shared by all turns, while arrow, dimming and lift belong
 * to a single turn. Progress events follow the furthest screen reached, so going back does not
 * repeat them.
 */
#include "tutorial/steps/ManagerSteps.h"

#include "economy/company/AssemblyCompany.h"
#include "economy/managers/ManagerConfig.h"
#include "rewards/objectives/kinds/UpgradeAssemblyManagerObjective.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "ui/localization/Localize.h"
#include "windows/managers/details/ManagerDetailsWindows.h"
#include "windows/managers/list/ManagersWindow.h"

using enum RegisteredElementType;
using Screen = UpgradeManagerObjectiveStep::Screen;

namespace {

constexpr auto Scenario = TutorialScenarioEnum::SecondPrestige;

Screen CurrentScreen() {
    using TutorialWindows::Find;
    // Details are asked for first, because the managers list may still be open beneath them and
    // would otherwise be taken for the current screen.
    if (Find<ManagerDetailsFullscreenWindowBase>()) return Screen::Details;
    return Find<ManagersWindow>() ? Screen::Managers : Screen::Club;
}

// Ends at once for the club.
Task<> ScreenShown(Screen screen) {
    using namespace TutorialWindows;
    // The second condition ends the wait if the window closes before it is fully shown; without it
    // the lesson would hang.
    if (screen == Screen::Details)
        return WaitUntil(
            [] { return IsShown<ManagerDetailsFullscreenWindowBase>() || CurrentScreen() != Screen::Details; });
    if (screen == Screen::Managers)
        return WaitUntil([] { return IsShown<ManagersWindow>() || CurrentScreen() != Screen::Managers; });
    return Task<>::Completed();
}

}  // namespace

Task<> UpgradeManagerObjectiveStep::StartStepTasks() {
    // What the rank has released so far stays in sight, but only the way to the manager reacts.
    TutorialElements::DisableReleased();
    TutorialWindows::CloseAll();
    co_await TutorialWindows::OpenBothHuds();

    const auto message = std::make_shared<TutorialMessageDisposableWrapper>();
    TrySendStepEvent("tut_manager_3", Scenario, TutorialStepState::Started);
    while (!_objective->IsCompleted()) co_await Teach(CurrentScreen(), message);
    // The objective may be completed before a turn has reported the details. This sends any events
    // still due, so that the last one is started before it is completed below.
    Report(Screen::Details);

    TutorialElements::Enable({ManagerDetailsCloseButton, ManagersWindowCloseButton, ManagersWindowScroll});
    TutorialWindows::CloseAll();
    TrySendStepEvent("tut_manager_5", Scenario, TutorialStepState::Completed);
}

Task<> UpgradeManagerObjectiveStep::Teach(Screen screen, std::shared_ptr<TutorialMessageDisposableWrapper> message) {
    using Place = TutorialMessagePlacementEnum;
    const RegisteredElementId card{ManagersWindowDetailsButton, _objective->TargetManager().ToString()};
    co_await ScreenShown(screen);
    // The player may have moved on during the wait; the caller's loop then starts again with the
    // right screen.
    if (CurrentScreen() != screen) co_return;
    Report(screen);

    RegisteredElementId target = ManagerDetailsUpgradeButton;
    // Down at the managers' button, from the card's right edge, and up at the promote button from below it.
    const TutorialArrowSettings look = screen == Screen::Club       ? Arrows::Down
                                       : screen == Screen::Managers ? Arrows::Left
                                                                    : Arrows::Up;
    // Declared outside the branch so that dimming and lift last until the turn ends, not just
    // until the message is shown.
    Subscription dim;
    Subscription lifted;
    // The message at the card stays open through the details, to the promotion; there its layout leaves the words out,
    // so that only the arrow speaks.
    if (screen != Screen::Details) {
        target = screen == Screen::Club ? RegisteredElementId(BottomHudManagersButton) : card;
        // Locks the target of the other screen, which an earlier turn may have enabled.
        TutorialElements::Disable({screen == Screen::Club ? card : RegisteredElementId(BottomHudManagersButton)});
        if (_useTutorialShadow) dim = TutorialWindows::Dim(true);
        lifted = TutorialElements::Lift(target);
        co_await message->ShowInfoMessage(
            screen == Screen::Club ? Words(_atButton) : Words([this] { return CardMessage(); }),
            screen == Screen::Club ? Place::UpgradeManagerOpenManagersWindow : Place::UpgradeManagerOpenManagerDetails);
    }
    TutorialElements::Enable({target});
    const Subscription arrow = PointAtFrom(target, look);
    // Completion is asked for too, since a promotion can leave the details window open and the
    // screen unchanged.
    co_await WaitUntil([&] { return CurrentScreen() != screen || _objective->IsCompleted(); });
}

// In the language of the moment.
std::string UpgradeManagerObjectiveStep::CardMessage() const {
    // Without a config for the manager the name is left empty.
    const ManagerConfig* manager = TutorialClub::Company().GetConfigById(_objective->TargetManager());
    return Localize::Text(_atCard, {{"NAME", manager ? Localize::TextOrItself(manager->Name) : std::string()}});
}

void UpgradeManagerObjectiveStep::Report(Screen reached) {
    using enum TutorialStepState;
    // Relies on the order of the enum, Club before Managers before Details. The furthest screen
    // only moves forward.
    if (reached <= _furthest) return;
    // A jump from Club straight to Details passes both branches: event 3 completed, 4 started, 4
    // completed, 5 started. Coming from Managers, only the second branch runs.
    if (_furthest == Screen::Club) {
        TrySendStepEvent("tut_manager_3", Scenario, Completed);
        TrySendStepEvent("tut_manager_4", Scenario, Started);
    }
    if (reached == Screen::Details) {
        TrySendStepEvent("tut_manager_4", Scenario, Completed);
        TrySendStepEvent("tut_manager_5", Scenario, Started);
    }
    _furthest = reached;
}
