#include "tutorial/scenarios/ScenarioFifthPrestige.h"

#include <optional>

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/controls/Button.h"
#include "tutorial/guidance/Pointing.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialMessage.h"
#include "tutorial/scenario/TutorialMessageDisposableWrapper.h"
#include "ui/hud/bottom/IBottomHud.h"
#include "ui/widgets/TutorialMessagePosition.h"
#include "world/input/CameraSystem.h"

using enum RegisteredElementType;

namespace {

constexpr double SecondsForTheWindow = 5;
// The club scrolls out of the way of the host's words in about half this time; the club's end may stop it short.
constexpr double MostSecondsToScroll = 1.5;
// A few pixels of the club between the words and the signs above them; how far past that the scroll aims.
constexpr float Gap = 6;
constexpr float Aim = 18;
// How long the signs take to settle where they stand once the club has left the words' room.
constexpr double SecondsToSettle = 0.2;

bool IsSeasonPassShown() {
    const Ref<UIWindow> window =
        Systems::Get<CanvasUISystem>()->GetWindowInstance(ScenarioFifthPrestige::SeasonPassWindowName);
    return window && window->AnimationStatus() == UIAnimStatus::Shown;
}

bool IsButtonInSight() {
    const Ref<IRegisteredElement> button = TutorialElements::Find(BottomHudRewardsButton);
    return button && button->Node().ActiveInHierarchy();
}

// The band that the host's words take as they stand on the bottom bar, across the screen.
std::optional<Rect> RoomOfTheWords() {
    const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
    const std::optional<Rect> words = message ? message->ScreenRect() : std::nullopt;
    const Ref<UIWindow> bar = TutorialWindows::Find<IBottomHud>().As<UIWindow>();
    const Ref<ITutorialMessagePosition> anchor = bar ? bar->GetComponent<ITutorialMessagePosition>() : nullptr;
    if (!words || !anchor) return {};
    return Rect{0, anchor->GetPositionAndPivot().position.y, Screen::Size().x, words->height + Gap};
}

}  // namespace

std::optional<TutorialElements::ClubSign> ScenarioFifthPrestige::InTheWay(
    const Rect& room, const std::vector<TutorialElements::ClubSign>& signs) {
    // The one that has the furthest to go, carrying the rest with it.
    std::optional<TutorialElements::ClubSign> furthest;
    for (const TutorialElements::ClubSign& sign : signs)
        if (sign.OnScreen.Overlaps(room) && (!furthest || sign.OnScreen.y < furthest->OnScreen.y)) furthest = sign;
    return furthest;
}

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
    // The club makes way while the words fade in.
    const Task<> scrolled = LeaveRoomForTheWords();
    co_await message.ShowInfoMessage("tutorial_5_1", TutorialMessagePlacementEnum::OpenRewards);
    co_await scrolled;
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

Task<> ScenarioFifthPrestige::LeaveRoomForTheWords() {
    // Looked up in every frame: a reload takes the camera with the club.
    const auto locked = [] {
        const Ref<CameraSystem> camera = Systems::Find<CameraSystem>();
        return !camera || camera->IsCameraLocked();
    };
    // A focus on its way holds the camera until it arrives; a window's hold is left alone.
    co_await WhenAny(WaitUntil([&] { return !locked(); }), Delay(MostSecondsToScroll));
    if (locked()) co_return;
    // Aimed again in every frame: a sign held in above the bottom bar comes along later than the club does, and the
    // signs that come up from below into the room go on up in turn, until the club's far end stops it. It ends once
    // the room has stayed free for a moment, the signs settled where they stand.
    std::optional<double> freeSince;
    co_await WhenAny(Delay(MostSecondsToScroll), WaitUntil([&] {
                         const Ref<CameraSystem> camera = Systems::Find<CameraSystem>();
                         if (!camera || camera->IsCameraLocked()) return true;
                         // The words come in with the window, and may be out of sight for a moment as they change
                         // sides.
                         const std::optional<Rect> room = RoomOfTheWords();
                         if (!room) return false;
                         const auto sign = InTheWay(*room, TutorialElements::ClubSignsOnScreen());
                         if (!sign) {
                             freeSince = freeSince.value_or(Time::UnscaledTime());
                             return Time::UnscaledTime() - *freeSince >= SecondsToSettle;
                         }
                         freeSince.reset();
                         // Aimed past the room, for the club to leave it soon rather than only come near.
                         camera->CarryUp(sign->Foot, room->Max().y + Aim - sign->OnScreen.y);
                         return false;
                     }));
}
