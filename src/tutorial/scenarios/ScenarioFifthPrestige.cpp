#include "tutorial/scenarios/ScenarioFifthPrestige.h"

#include "engine/ui/controls/Button.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"

using enum RegisteredElementType;

namespace {

constexpr double SecondsForTheWindow = 5;

bool IsSeasonPassShown() {
    const Ref<UIWindow> window =
        Systems::Get<CanvasUISystem>()->GetWindowInstance(ScenarioFifthPrestige::SeasonPassWindowName);
    return window && window->AnimationStatus() == UIAnimStatus::Shown;
}

bool IsButtonInSight() {
    const Ref<IRegisteredElement> button = TutorialElements::Find(BottomHudRewardsButton);
    return button && button->Node().ActiveInHierarchy();
}

}  // namespace

void ScenarioFifthPrestige::BuildTutorialFlow() {
    Add({Await(&TutorialWindows::OpenBothHuds)});
    TutorialElements::Enable({BottomHudRewardsButton});
    AddReported("tut_battlepass", {Await(&OpenRewardsWindow)});
}

void ScenarioFifthPrestige::TutorialInit() { RankScenario::TutorialInit(); }

Task<> ScenarioFifthPrestige::OpenRewardsWindow() {
    co_await WaitUntil([] { return IsButtonInSight() || IsSeasonPassShown(); });
    if (IsSeasonPassShown()) co_return;

    TutorialClub::AllowGestures(TutorialClub::UsualGestures);
    const Subscription grounded = GroundDrones();
    TutorialMessageDisposableWrapper message;
    co_await message.ShowInfoMessage("tutorial_5_1", TutorialMessagePlacementEnum::OpenRewards);
    const Ref<IRegisteredElement> element = TutorialElements::Find(BottomHudRewardsButton);
    if (!element) EndIfTheClubIsGoing();
    // Once the host has spoken: the arrow down from the button's top left corner (the right one by the screen's edge),
    // and the club dimmed around it.
    const Subscription arrow = PointAtFrom(BottomHudRewardsButton, {.Direction = {1, -1}});
    const Subscription lifted = TutorialElements::Lift(BottomHudRewardsButton);
    const Subscription dim = TutorialWindows::Dim(true);
    // A button that goes, with the season, leaves nothing to tap; and one that opens nothing must not hold the club.
    const Ref<Button> button = element ? element->GetComponentInChildren<Button>(true) : nullptr;
    const Task<> done = WaitUntil([] { return IsSeasonPassShown() || !IsButtonInSight(); });
    if (button) co_await WhenAny(NextValue(button->OnClick()), done);
    co_await WhenAny(done, Delay(SecondsForTheWindow));
}
