/*
 * Leads the player to the lucky wheel and waits until a spin has paid out. TutorialInit sets up
 * the wheel's shared state for the lesson and Dispose takes it back. Progress is read from the
 * wheel's WheelActive flag, the state of its window and the number of pending rewards, so pointing
 * ends on a change in the game and not on a tap as such. Arrows, lifts and dims are held by locals
 * of the two pointing tasks and go when those return.
 */
#include "tutorial/scenarios/ScenarioFourthPrestige.h"

#include "engine/core/Random.h"
#include "framework/settings/GameSettings.h"
#include "rewards/wheel/WheelOfFortunePlayerData.h"
#include "rewards/wheel/WheelOfFortuneSystem.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"

using enum RegisteredElementType;
using Place = TutorialMessagePlacementEnum;

namespace {

WheelOfFortuneSystem::SharedState& Wheel() { return WheelOfFortuneSystem::State(); }

std::size_t Prizes() { return GameSettings::GetSetting<WheelOfFortunePlayerData>()->GetPendingRewards().size(); }

// All three must hold: a window still opening or closing counts as not shown, even with the flag
// set.
bool IsWheelShown() {
    const Ref<UIWindow> window =
        Systems::Get<CanvasUISystem>()->GetWindowInstance(ScenarioFourthPrestige::WheelWindowName);
    return Wheel().WheelActive && window && window->AnimationStatus() == UIAnimStatus::Shown;
}

// The overlay's own picture for the kind of wheel.
std::string OverlayName() {
    return Wheel().currentWheelMode == WheelMode::Regular ? "luckywheeltutorialoverlay_abtestgroup1"
                                                          : "luckywheeltutorialoverlay";
}

}  // namespace

TutorialCondition ScenarioFourthPrestige::Condition() {
    // The rank test is made once and kept in the closure, while the wheel's mode is read afresh at
    // each call.
    return [atRank = TutorialSystem::AtRank(4)](ATutorialScenario& scenario) {
        return atRank(scenario) && Wheel().currentWheelMode != WheelMode::None;
    };
}

void ScenarioFourthPrestige::BuildTutorialFlow() {
    TutorialElements::Enable({TopHudWheelOfFortune, WheelOfFortuneFreeSpinButton});
    // Rewards left over from before must not pass for the tutorial's spin: with 2 pending here,
    // SpinTheWheel ends at 3.
    Add({Await(&TutorialWindows::OpenBothHuds), Do([this] { _prizesBefore = Prizes(); })});
    AddReported("tut_wheel", {Await([this] { return OpenWheelOfFortuneWindow(); })});
    Add({Until(&IsWheelShown)});
    AddReported("tut_wheel_1", {Await([this] { return SpinTheWheel(); })});
}

void ScenarioFourthPrestige::TutorialInit() {
    const std::vector<int>& fields = GameSettings::GetSetting<WheelOfFortuneConfig>()->TutorialPossibleSpins;
    Wheel().ForceReward = !fields.empty();
    // With no fields listed, ForceReward stays false, ForceRewardId is left alone and no index is
    // drawn.
    if (!fields.empty()) Wheel().ForceRewardId = fields[Random::Range(0, static_cast<int>(fields.size()))];
    Wheel().IsTutorialStage = true;
    RankScenario::TutorialInit();
}

void ScenarioFourthPrestige::Dispose() {
    RankScenario::Dispose();
    Wheel().IsTutorialStage = false;
    Wheel().ForceReward = false;
}

Task<> ScenarioFourthPrestige::SpinTheWheel() {
    while (Prizes() <= _prizesBefore) {
        if (IsWheelShown()) {
            co_await SpinWheelOfFortune();
        } else {
            co_await OpenWheelOfFortuneWindow();
            // The flag turns true before the window has finished opening. Without this wait the
            // loop would call OpenWheelOfFortuneWindow again and again, which returns at once
            // while the flag is set. The second half lets go if the wheel is closed before it was
            // fully shown.
            co_await WaitUntil([] { return IsWheelShown() || !Wheel().WheelActive; });
        }
    }
}

Task<> ScenarioFourthPrestige::OpenWheelOfFortuneWindow() {
    if (Wheel().WheelActive) co_return;
    const Subscription grounded = GroundDrones();
    TutorialClub::AllowGestures(TutorialClub::UsualGestures);
    TutorialMessageDisposableWrapper message;
    co_await message.ShowInfoMessage("tutorial_4_1", Place::OpenWheelOfFortune);
    EndIfTheClubIsGoing();
    // Once the host has spoken: the arrow down from the button's top right corner (the left one by the screen's edge),
    // and the club dimmed around it.
    const Subscription arrow = PointAtFrom(TopHudWheelOfFortune, {.Direction = {-1, -1}});
    const Subscription lifted = TutorialElements::Lift(TopHudWheelOfFortune);
    const Subscription dim = TutorialWindows::Dim(true);
    co_await WaitUntil([] { return Wheel().WheelActive; });
}

Task<> ScenarioFourthPrestige::SpinWheelOfFortune() {
    const Subscription grounded = GroundDrones();
    TutorialMessageDisposableWrapper message;
    co_await message.ShowInfoMessage("tutorial_4_2", Place::SpinWheelOfFortune);
    EndIfTheClubIsGoing();
    // Then the arrow down at the free spin from above it, or up from below where the host's words stand above it.
    const Subscription arrow = PointAtFrom(WheelOfFortuneFreeSpinButton, Arrows::Down);
    const Subscription lifted = TutorialElements::Lift(WheelOfFortuneFreeSpinButton);
    const Subscription dim = TutorialWindows::Dim(true, OverlayName());
    // Ends on a new prize or on a closed window; the loop in SpinTheWheel tells the two apart by
    // counting prizes again.
    co_await WaitUntil([this] { return Prizes() > _prizesBefore || !IsWheelShown(); });
}
