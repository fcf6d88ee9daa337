/*
 * Turns what a message is about into a place for it: a screen position, a pivot and a layout.
 * GetPositionAndPivot sends the request to a helper, which either takes the anchor of a window
 * that is up or projects a spot in the club through the world camera to pixels. GetPlacement is
 * the usual fallback when the thing a message is about cannot be found. Places on the bottom bar
 * also pass through ClearOfTheClub, which lists what the bubble should rise above or stay beside.
 * Results are worked out anew on each call, so the message follows the camera and the windows;
 * only the chest's last anchor is kept.
 */
#include "tutorial/overlay/IdleLurvanTutorialMessagePosition.h"

#include <limits>
#include <map>
#include <optional>

#include "economy/line/AssemblyLine.h"
#include "economy/site/AssemblySite.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "economy/transport/AssemblyCrane.h"
#include "economy/transport/AssemblyTrain.h"
#include "engine/app/Screen.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "ui/hud/bottom/IBottomHud.h"
#include "ui/hud/top/TopHudView.h"
#include "ui/registered/RegisteredElementsSystem.h"
#include "ui/widgets/TutorialMessagePosition.h"
#include "windows/chest/ChestAnimation.h"
#include "windows/managers/details/ManagerDetailsWindows.h"
#include "windows/managers/list/ManagersWindow.h"
#include "windows/production/panel/IUpgradeView.h"
#include "windows/wheel/WheelOfFortuneWindow.h"
#include "world/elements/KeepInSight.h"
#include "world/props/CargoLabel.h"

namespace {

using Picker = IdleLurvanTutorialMessagePosition;
using Data = TutorialMessagePlacementData;

// Pivots are fractions of the bubble's size. Standing puts the position at the middle of its foot,
// so it grows upwards; Hanging puts it at the middle of its top.
constexpr Vector2 Standing{0.5f, 0};
constexpr Vector2 Hanging{0.5f, 1};
// The message keeps to the screen, so this rests it on the very edge.
constexpr float BelowTheScreen = -0.4f;

// On a screen of 1080 by 1920 pixels, a fraction of 0.15 puts the foot at (540, 288). Fractions
// below 0 are allowed, as the message is later pushed back inside the safe area.
Data Centred(float heightFraction, Picker::Avatar avatar) {
    return {{Screen::Size() * Vector2(0.5f, heightFraction), 0}, Standing, avatar};
}

// The spot is in the club's world space. Going through Vector2 drops the depth that the projection
// returns, so that z is 0 on the canvas.
Data Under(Vector3 spot, Picker::Avatar avatar) {
    return {{Vector2(TutorialClub::WorldCamera()->WorldToScreenPoint(spot)), 0}, Hanging, avatar};
}

// Empty when the window is not found or carries no anchor component, which lets callers try one
// window after another. The anchor gives position and pivot only; the layout is the caller's
// choice.
template <class Window>
std::optional<Data> AnchorOf(Picker::Avatar avatar) {
    // The call depends on the template's parameter, so As needs the template keyword to parse.
    const Ref<UIWindow> window = TutorialWindows::Find<Window>().template As<UIWindow>();
    const Ref<ITutorialMessagePosition> anchor = window ? window->GetComponent<ITutorialMessagePosition>() : nullptr;
    if (!anchor) return {};
    const auto [position, pivot] = anchor->GetPositionAndPivot();
    return Data{position, pivot, avatar};
}

// The club's level buttons and new stages' prices in sight above the bottom bar, for a message that stands on it to
// rise above: the player reads them, and taps them, while the words are up.
Data ClearOfTheClub(Data placement) {
    using Avatar = IdleLurvanTutorialMessagePosition;
    // Only the layouts that stand on their foot have a partner here. Others keep -1, and the
    // message then never tries the host on the other side.
    static const std::map<int, int> mirrors{{Avatar::Avatar1PivotDown, Avatar::Avatar1PivotDownInvert},
                                            {Avatar::Avatar1PivotDownInvert, Avatar::Avatar1PivotDown},
                                            {Avatar::Avatar2PivotDown, Avatar::Avatar2PivotDownInvert},
                                            {Avatar::Avatar2PivotDownInvert, Avatar::Avatar2PivotDown}};
    if (const auto mirror = mirrors.find(placement.AvatarPlacementId); mirror != mirrors.end())
        placement.MirroredAvatarId = mirror->second;
    // A window over the club hides them; a lesson's shade does not.
    if (TutorialWindows::TopWindow()) return placement;
    // These are screen rectangles in pixels, the same space in which the message measures its own
    // parts.
    for (const TutorialElements::ClubSign& sign : TutorialElements::ClubSignsOnScreen())
        placement.RiseAbove.push_back(sign.Place);
    // The amounts that stay put beside the stages and the vault, which the player reads as they count.
    for (const Ref<CargoLabel>& amount : Scene::FindAll<CargoLabel>())
        if (amount->Node().ActiveInHierarchy() && amount->GetComponent<KeepInSight>())
            for (const Ref<Text>& text : amount->Node().GetComponentsInChildren<Text>())
                if (text->Enabled()) placement.RiseAbove.push_back(RectTransform::Of(text->Node()).ScreenRect());
    // And the buttons down the sides of the screen, which stand over the club.
    const Ref<TopHudView> hud = TutorialWindows::Find<TopHudView>();
    // Without a top HUD both lookups give null, and the steps that depend on them are skipped.
    const Ref<SceneObject> sides = hud ? hud->Node().FindDescendant("SideButtons") : nullptr;
    // The objectives above are as far as it goes.
    if (const Ref<SceneObject> tasks = hud ? hud->Node().FindDescendant("Tasks") : nullptr;
        tasks && tasks->ActiveInHierarchy())
        placement.RiseAbove.push_back(RectTransform::Of(*tasks).ScreenRect());
    // Buttons that are switched off take up no room on the screen, so they must not push the
    // message about.
    if (sides)
        for (const Ref<Button>& button : sides->GetComponentsInChildren<Button>())
            if (button->Node().ActiveInHierarchy())
                placement.Beside.push_back(button->GetComponent<RectTransform>()->ScreenRect());
    // The side buttons go into both lists. Narrowing is tried first; where it would make the
    // bubble too narrow, it is given up, and the message can still rise above the buttons.
    placement.RiseAbove.insert(placement.RiseAbove.end(), placement.Beside.begin(), placement.Beside.end());
    return placement;
}

// Where an element of the first stage shows on the screen, if it does.
std::optional<Rect> OnScreen(RegisteredElementType type) {
    // Elements are registered by type and owner's id, so this finds the one that belongs to the
    // first line and not another line's.
    const auto element = TutorialElements::Find({type, TutorialClub::Line(0).IdText()});
    if (!element || !element->Node().ActiveInHierarchy()) return {};
    const Ref<Camera> camera = TutorialClub::WorldCamera();
    // Starting from the extremes lets the first corner set both ends. It has to be lowest(), since
    // min() of a float is the smallest positive number.
    Vector2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    // The camera may look at the element from an angle, so all corners are projected and the
    // upright rectangle around them is taken.
    for (const Vector3& corner : element->GetWorldBounds()) {
        const Vector2 onScreen(camera->WorldToScreenPoint(corner));
        low = glm::min(low, onScreen);
        high = glm::max(high, onScreen);
    }
    return Rect::FromCorners(low, high);
}

// The top of the first stage's dancer and level button, which the player taps while the club earns.
std::optional<float> TopOfTheFirstStage() {
    // Stays empty while neither element is on the screen. With the button's top at 700 and the
    // dancer's at 820 the result is 820; with only the button it is 700.
    std::optional<float> top;
    for (const RegisteredElementType type :
         {RegisteredElementType::AssemblyLevelButton, RegisteredElementType::AssemblyLineWorker})
        if (const auto rect = OnScreen(type)) top = std::max(top.value_or(rect->Max().y), rect->Max().y);
    return top;
}

}  // namespace

// The offsets and the height can be set through reflection. The chest's last position is left out,
// because it is filled in while the game runs.
DESCRIBE(IdleLurvanTutorialMessagePosition) {
    type.Base<ITutorialMessagePlacementPicker>()
        .Field("stageOffset", &Picker::_stageOffset)
        .Field("trainOffset", &Picker::_trainOffset)
        .Field("craneOffset", &Picker::_craneOffset)
        .Field("earnCurrencyHeight", &Picker::_earnCurrencyHeight);
}

// The switch has no default: RankUp breaks out to the throw, and so would a new value that is
// given no case here. Several placements name a layout that GetPlacement uses only on the bottom
// bar or when no window has an anchor.
Data Picker::GetPositionAndPivot(TutorialMessagePlacementEnum placement) {
    using Place = TutorialMessagePlacementEnum;
    switch (placement) {
        case Place::Default:
        case Place::UpgradeAssemblyClickUpgrade:
        case Place::OpenWheelOfFortune:
        case Place::SpinWheelOfFortune: return GetPlacement(Avatar2PivotDown);
        case Place::UpgradeManagerOpenManagersWindow:
        case Place::HowResearchPointsWorks: return GetPlacement(Avatar1PivotDown);
        case Place::OpenStore: return GetPlacement(Avatar1PivotDownInvert);
        case Place::TapToProduce:
        case Place::BuildAssemblyLine:
        case Place::ProduceUnits:
        case Place::EarnCurrencyToExpand:
        case Place::CashTransportation: return GetPlacementDanceStage();
        case Place::ChestAnimation:
        case Place::ChestAnimationSummary: return GetPlacementChestAnimation();
        case Place::UpgradeManagerOpenManagerDetails: return GetPlacementUpgradeManagerDetails();
        case Place::EarnCurrency: return GetPlacementEarnCurrency();
        case Place::UpgradeLineOpenWindow: return GetPlacementUpgradeAssemblyOpenWindow();
        case Place::UpgradeTrainOpenWindow:
            return GetPlacementTransport(TutorialClub::FirstSite().GetAssemblyTrain(), _trainOffset, Avatar1PivotUp);
        case Place::UpgradeCraneOpenWindow:
            return GetPlacementTransport(TutorialClub::FirstSite().GetAssemblyCrane(), _craneOffset,
                                         Avatar1PivotUpInvert);
        // Goes straight to the bar's anchor, whichever other windows are up, whereas GetPlacement
        // would prefer theirs. Only without a bar does it fall back to that order.
        case Place::OpenRewards: {
            const auto anchor = AnchorOf<IBottomHud>(Avatar2PivotDown);
            return anchor ? ClearOfTheClub(*anchor) : GetPlacement(Avatar2PivotDown);
        }
        case Place::RankUp: break;
    }
    throw std::out_of_range("tutorialMessagePosition");
}

// The order of the tries is the order of preference: a manager's details win over the list of
// managers, and the bottom bar comes last. Each window brings its own layout, so the one asked for
// counts only on the bar or with no anchor at all. For example, OpenStore asks for
// Avatar1PivotDownInvert but gets Avatar1PivotUp while the managers window is found.
Data Picker::GetPlacement(Avatar avatar) {
    if (const auto anchor = AnchorOf<IManagerDetailsWindow>(Avatar1PivotUp)) return *anchor;
    if (const auto anchor = AnchorOf<ManagersWindow>(Avatar1PivotUp)) return *anchor;
    if (const auto anchor = AnchorOf<IUpgradeView>(Avatar2PivotDown)) return *anchor;
    if (const auto anchor = AnchorOf<WheelOfFortuneWindow>(Avatar1PivotUp)) return *anchor;
    const auto onTheBar = AnchorOf<IBottomHud>(avatar);
    // With no anchor anywhere, the foot goes to the bottom edge of the screen, and the message
    // moves it up into the safe area.
    return onTheBar ? ClearOfTheClub(*onTheBar) : Centred(0, avatar);
}

// While the bar is up and the upgrade view is not, the words rest on the screen's bottom edge
// instead of on the bar. At a height of 1920 the asked foot is at -768, which the message raises
// to the safe area's lower edge.
Data Picker::GetPlacementUpgradeAssemblyOpenWindow() {
    if (TutorialWindows::Find<IUpgradeView>() || !TutorialWindows::Find<IBottomHud>())
        return GetPlacement(Avatar2PivotDown);
    return Centred(BelowTheScreen, Avatar1PivotUp);
}

Data Picker::GetPlacementUpgradeManagerDetails() {
    const auto list = AnchorOf<ManagersWindow>(Avatar1PivotUpInvert);
    // Without the list, or once the details are up, the answer is a default placement, whose
    // layout id 0 is AvatarEmpty.
    if (!list || TutorialWindows::Find<IManagerDetailsWindow>()) return {};
    // Only the height comes from the list's anchor. The bubble is centred across the screen and
    // hangs from that height, whatever pivot the anchor has.
    return {{Screen::Size().x / 2, list->Position.y, 0}, Hanging, Avatar1PivotUpInvert};
}

// The transport's own level button marks the spot. The given layout is used only there; without
// the button, or with the upgrade view up, GetPlacement gets Avatar2PivotDownInvert instead.
Data Picker::GetPlacementTransport(const AssemblyElement& transport, Vector3 offset, Avatar avatar) {
    const auto button = TutorialElements::Find({RegisteredElementType::AssemblyLevelButton, transport.IdText()});
    if (!button || TutorialWindows::Find<IUpgradeView>()) return GetPlacement(Avatar2PivotDownInvert);
    // The offset is in world units and is added before the projection, so its length in pixels
    // changes with the camera.
    return Under(button->Node().Position() + offset, avatar);
}

Data Picker::GetPlacementDanceStage() const {
    const AssemblyLine& line = TutorialClub::Line(0);
    const auto stage = Systems::Get<AssemblySiteSystem>()->GetObjectById(line.ManageableID());
    // Without an object in the club for the first line there is no spot to project.
    if (!stage) return GetPlacement(Avatar1PivotUp);
    Data placement = Under(stage->Position() + _stageOffset, Avatar1PivotUp);
    // Once the stage's level button is out, the words hang below it rather than over it; where the screen leaves
    // them no room there, they stand above the stage's dancer and its button.
    const auto button = TutorialElements::Find({RegisteredElementType::AssemblyLevelButton, line.IdText()});
    if (button && button->Node().ActiveInHierarchy()) {
        const Ref<Camera> camera = TutorialClub::WorldCamera();
        // Screen heights count upwards, so the minimum is the lowest edge. If the words would hang
        // from 600 and the button reaches down to 540, they hang from 540; if they already hang
        // lower, they stay.
        for (const Vector3& corner : button->GetWorldBounds())
            placement.Position.y = std::min(placement.Position.y, camera->WorldToScreenPoint(corner).y);
        // The x stays the same, so the bubble moves straight up when it has to change places.
        if (const auto top = TopOfTheFirstStage()) placement.StandAbove = Vector2(placement.Position.x, *top);
    }
    return placement;
}

Data Picker::GetPlacementEarnCurrency() const {
    // The set height is a floor, and the steps below only ever raise it. On a screen 1920 high it
    // is 288; a stage whose top is at 820 lifts the foot to 820.
    Data placement = Centred(_earnCurrencyHeight, Avatar2PivotDown);
    // While the club earns, the player taps the first stage's dancer and its level button: the words stand above both
    // when they would otherwise lie over them, and above the lesson's arrow when it points at the dancer.
    if (const auto top = TopOfTheFirstStage()) placement.Position.y = std::max(placement.Position.y, *top);
    const std::optional<Rect> dancer = OnScreen(RegisteredElementType::AssemblyLineWorker);
    const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
    const Ref<TutorialArrow> arrow = tutorial ? tutorial->GetTutorialArrow() : nullptr;
    const auto footprint = arrow && arrow->IsDisplayed() ? arrow->Footprint() : std::nullopt;
    // The arrow counts as pointing at the dancer when its target lies nearer to the dancer's
    // middle than the footprint is high. The footprint covers the whole bob, so the words do not
    // move up and down with the arrow.
    if (dancer && footprint && glm::distance(arrow->TargetOnScreen(), dancer->Center()) < footprint->height)
        placement.Position.y = std::max(placement.Position.y, footprint->Max().y);
    return placement;
}

// While a chest is open its anchor is read and remembered. Once it has gone, the last anchor is
// used again, so that a message still on the screen does not jump. An open chest must have the
// anchor component among its children.
Data Picker::GetPlacementChestAnimation() {
    if (const Ref<ChestAnimation> chest = TutorialWindows::OpenChest())
        _latestChestPositionData =
            chest->GetComponentInChildren<TutorialMessagePositionComponent>()->GetPositionAndPivot();
    return {_latestChestPositionData.position, _latestChestPositionData.pivot, Avatar1PivotUp};
}
