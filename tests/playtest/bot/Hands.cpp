#include "playtest/bot/Hands.h"

#include "economy/elements/AssemblyElement.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/pointer/EventSystem.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/WorldTargets.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/localization/Localize.h"
#include "ui/screen/ScreenAreaSystem.h"
#include "ui/tooltips/TooltipObject.h"
#include "ui/window/CanvasUISystem.h"
#include "world/elements/AssemblyElementMediator.h"
#include "world/input/CameraSystem.h"

namespace {

constexpr double SecondsBetweenTaps = 0.1;
constexpr double SecondsToAppear = 1.5;
constexpr double SecondsToSettle = 0.3;
constexpr int MostScrolls = 8;
// The longest list, the managers of all five clubs, takes about twenty drags from end to end.
constexpr int MostListScrolls = 40;
// Where a finger drags a list, as shares of the screen's height, and how long each stroke of the drag takes.
constexpr float ListBottom = 0.2f;
constexpr float ListTop = 0.7f;
constexpr double SecondsPerStroke = 0.3;
// A shorter drag would count as a tap.
constexpr float ShortestDrag = 0.05f;
// As shares of the screen's height: the widest band between the two HUDs in which the bot drags the club.
constexpr float FreeBottom = 0.24f;
constexpr float FreeTop = 0.66f;
// How far inside the bars a drag keeps, as a share of the screen's height: their tabs and badges stand out a little.
constexpr float ClearOfBars = 0.03f;

// Ways out that cost nothing and agree to nothing; then those of windows that have no other.
constexpr std::string_view Exits[] = {"Collect", "ClaimX1", "Continue", "Cancel", "Later", "Close"};
constexpr std::string_view LastExits[] = {"ChestTap", "LurvanManagerAnimation/Skip"};

std::optional<Vector2> PointOf(const ScreenReport::Control* control) {
    return control && control->interactable ? control->tapPoint : std::nullopt;
}

std::optional<Vector2> PointOf(const SceneObject& object) {
    if (const auto collider = object.GetComponent<Collider>()) return FindWorldTapPoint(*collider);
    const ScreenReport screen = InspectScreen();
    const auto control = std::ranges::find(screen.controls, &object, &ScreenReport::Control::object);
    return control == screen.controls.end() ? std::nullopt : PointOf(&*control);
}

// Where a player sees the club: between the bars of the interface. A sign further out lies under them, out of sight,
// though nothing there may take the tap.
bool IsInClubView(Vector2 point) {
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    return !area || (point.y > area->GetVerticalPosition(PivotPlacement::BottomHud) &&
                     point.y < area->GetVerticalPosition(PivotPlacement::TopHud));
}

struct Band {
    float bottom = FreeBottom;
    float top = FreeTop;

    float Middle() const { return (bottom + top) / 2; }
    float Reach() const { return top - bottom; }
};

// Where a drag of the club begins and ends, as shares of the screen's height. The safe area's margins push the bars
// further in, and a drag that begins on one of them moves nothing.
Band FreeBand() {
    Band band;
    const Ref<ScreenAreaSystem> area = Systems::Find<ScreenAreaSystem>();
    if (!area) return band;
    const float height = Screen::Size().y;
    band.bottom = std::max(band.bottom, area->GetVerticalPosition(PivotPlacement::BottomHud) / height + ClearOfBars);
    band.top = std::min(band.top, area->GetVerticalPosition(PivotPlacement::TopHud) / height - ClearOfBars);
    return band.top > band.bottom ? band : Band{};
}

// A part of the club, where a player could see and tap it.
std::optional<Vector2> ClubPointOf(const SceneObject& object) {
    const std::optional<Vector2> point = PointOf(object);
    return point && IsInClubView(*point) ? point : std::nullopt;
}

std::string WhyNot(const ScreenReport::Control* control) {
    if (!control) return "it is not on the screen";
    if (!control->interactable) return "it is grey";
    const Graphic* over = Engine::Get<EventSystem>().Raycast(control->rect.Min() + control->rect.Size() * 0.5f);
    return fmt::format("{} lies over it", over ? over->Node().Path() : "something");
}

std::string WhyNot(const SceneObject& object) {
    if (const auto point = PointOf(object); point && !IsInClubView(*point)) return "it lies under the interface's bars";
    if (const auto collider = object.GetComponent<Collider>()) return WhyNoWorldTapPoint(*collider);
    const ScreenReport screen = InspectScreen();
    const auto control = std::ranges::find(screen.controls, &object, &ScreenReport::Control::object);
    return WhyNot(control == screen.controls.end() ? nullptr : &*control);
}

Ref<SceneObject> PartOf(const AssemblyElement& element, std::string_view part) {
    const Ref<SceneObject> clubs = Systems::Get<AssemblySiteSystem>()->AssemblyCompanyParent();
    for (const auto& mediator : clubs->GetComponentsInChildren<AssemblyElementMediator>())
        if (mediator->AssemblyId() == element.ManageableID()) return mediator->Node().FindDescendant(part);
    return {};
}

// The one in front.
Ref<UIWindow> CoveringWindow() {
    const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>();
    if (!windows) return {};
    using enum UILayerEnum;
    for (const UILayerEnum name : {Lock, LoadingOverlay, DataConflict, Loading, Popups, Dialogs}) {
        const Ref<Layer> layer = windows->GetLayer(name);
        if (layer && layer->WindowOnTop()) return layer->WindowOnTop();
    }
    return {};
}

// The SDK's own windows, the privacy settings among them, lie over the game's and take the back key first, which
// leaves each as the player had it. Before the club stands, the privacy question is answered by its own button.
bool IsSdkWindowShown() { return GameReport::IsReady() && !GameReport::OpenSdkWindows().empty(); }

// The list of the window in front.
Ref<ScrollView> OpenList() {
    const Ref<UIWindow> window = CoveringWindow();
    if (!window) return {};
    for (const Ref<ScrollView>& list : window->Node().GetComponentsInChildren<ScrollView>())
        if (list->Vertical()) return list;
    return {};
}

// The shown object of that name in the tree, however deep.
Ref<SceneObject> FindShown(const SceneObject& root, std::string_view name) {
    for (const Ref<SceneObject>& child : root.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (child->Name() == name) return child;
        if (Ref<SceneObject> found = FindShown(*child, name)) return found;
    }
    return {};
}

bool IsCelebrating() {
    const auto animations = Systems::Find<AnimationSystem>();
    return animations && animations->IsPlayingChestAnimation();
}

}  // namespace

bool Hands::CanTap(std::string_view name) const { return PointOf(InspectScreen().Find(name)).has_value(); }

bool Hands::Tap(std::string_view name) {
    const std::optional<Vector2> point = PointOf(InspectScreen().Find(name));
    if (point) Tap(*point);
    return point.has_value();
}

bool Hands::Tap(const SceneObject& control) {
    const std::optional<Vector2> point = PointOf(control);
    if (point) {
        _lastControl = &control;
        _lastPoint = *point;
        Tap(*point);
    }
    return point.has_value();
}

std::string Hands::LastTap() const {
    const Graphic* there = Engine::Get<EventSystem>().Raycast(_lastPoint);
    const std::optional<Vector2> now = _lastControl ? PointOf(*_lastControl) : std::nullopt;
    return fmt::format("tapped at {:.0f} {:.0f}, where {} lies now; it can now be tapped at {}", _lastPoint.x,
                       _lastPoint.y, there ? there->Node().Path() : "nothing of the interface",
                       now ? fmt::format("{:.0f} {:.0f}", now->x, now->y) : "no point");
}

void Hands::Tap(Vector2 point) {
    _game.Tap(point);
    _game.Wait(SecondsBetweenTaps);
}

bool Hands::TapSoon(std::string_view name) {
    if (!WaitFor([&] { return CanTap(name); }, SecondsToAppear)) return false;
    // It may still be sliding in, or gliding with its list.
    std::optional<Vector2> seen;
    const auto standsStill = [&] {
        const std::optional<Vector2> before = std::exchange(seen, PointOf(InspectScreen().Find(name)));
        return before && seen && glm::distance(*before, *seen) < 0.5f;
    };
    WaitFor(standsStill, 2 * SecondsToAppear);
    return Tap(name);
}

bool Hands::TapInList(std::string_view name) {
    // The first cards come with the window, the rest a card a frame.
    if (WaitFor([&] { return CanTap(name) || PlaceInList(name); }, SecondsToAppear) && CanTap(name))
        return TapSoon(name);
    float heading = 1;
    bool turned = false;
    for (int scroll = 0; scroll < MostListScrolls && IsClubCovered(); ++scroll) {
        // Towards the card where it stands, though out of view: a player knows the list's order.
        const std::optional<float> way = PlaceInList(name);
        if (way && std::abs(*way) < Screen::Size().y * ShortestDrag) {
            Miss(fmt::format("{} stands in the list's view and cannot be tapped: {}", name,
                             WhyNot(InspectScreen().Find(name))));
            return false;
        }
        if (way) heading = *way > 0 ? 1.0f : -1.0f;
        if (!DragList(way.value_or(heading * Screen::Size().y))) {
            // At an end of the list, where the card was not on the way.
            if (way || std::exchange(turned, true)) break;
            heading = -heading;
            continue;
        }
        // A look once the list has come to rest.
        if (CanTap(name)) return TapSoon(name);
    }
    Miss(fmt::format("{} was not found in the list, from one end to the other", name));
    return false;
}

std::optional<float> Hands::PlaceInList(std::string_view name) const {
    const Ref<ScrollView> list = OpenList();
    const Ref<SceneObject> card = list ? FindShown(list->GetContent().Node(), name) : nullptr;
    if (!card) return std::nullopt;
    const Rect view = list->Viewport().ScreenRect();
    const Rect place = RectTransform::Of(*card).ScreenRect();
    return (view.y + view.height / 2) - (place.y + place.height / 2);
}

bool Hands::DragList(float way) {
    const Ref<ScrollView> list = OpenList();
    if (!list) return false;
    const Vector2 size = Screen::Size();
    const float reach = size.y * (ListTop - ListBottom);
    const float length = Math::Clamp(way, -reach, reach);
    const Vector2 from = size * Vector2(0.5f, (ListBottom + ListTop) / 2) - Vector2(0, length / 2);
    const Vector2 to = from + Vector2(0, length);
    const Vector2 before = list->GetContent().AnchoredPosition();
    // The finger rests a moment before it lets go, so that the list stops about where it was taken.
    _game.Drag({from, to, to}, SecondsPerStroke);
    Vector2 seen = list->GetContent().AnchoredPosition();
    WaitFor(
        [&] {
            const Vector2 now = list->GetContent().AnchoredPosition();
            return glm::distance(std::exchange(seen, now), now) < 0.5f;
        },
        SecondsToAppear);
    return glm::distance(before, list->GetContent().AnchoredPosition()) >= 1;
}

bool Hands::TapShown(Vector2 point) {
    const Vector2 size = Screen::Size();
    if (point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y) {
        Tap(point);
        return true;
    }
    if (IsClubCovered()) return false;
    const Band band = FreeBand();
    const float way = Math::Clamp(band.Middle() - point.y / size.y, -band.Reach(), band.Reach());
    _game.Drag(size * Vector2(0.5f, band.Middle() - way / 2), size * Vector2(0.5f, band.Middle() + way / 2));
    _game.Wait(SecondsToSettle);
    return true;
}

void Hands::TapToContinue() {
    // The host's own hint, or else the band between the HUDs, beside the stages.
    if (!Tap("TapHint")) Tap(Screen::Size() * Vector2(0.06f, FreeBand().Middle()));
}

bool Hands::GoToSite(int index) {
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    if (sites->CurrentAssemblySiteIndex() == index) return true;
    // The booster's reminder lies over the tabs while it shows, and a tap closes it, as it does for a player.
    const std::string tab = fmt::format("SiteTab{}/Tab", index);
    if (!CanTap(tab)) CloseBubbleOver(tab);
    if (!WaitFor([&] { return CanTap(tab) || IsClubCovered(); }, 4 * SecondsToAppear) || !Tap(tab)) {
        Miss(fmt::format("the tab of club {} could not be tapped: {}", index + 1,
                         IsClubCovered() ? "the club is covered" : WhyNot(InspectScreen().Find(tab))));
        return false;
    }
    WaitFor([] { return !Systems::Get<CameraSystem>()->SwitchingSite(); }, SecondsToAppear);
    if (sites->CurrentAssemblySiteIndex() == index) return true;
    Miss(fmt::format("the tab of club {} did not lead there", index + 1));
    return false;
}

bool Hands::CloseBubbleOver(std::string_view name) {
    const ScreenReport screen = InspectScreen();
    const ScreenReport::Control* control = screen.Find(name);
    if (!control || !control->interactable) return false;
    const Vector2 middle = control->rect.Min() + control->rect.Size() * 0.5f;
    const Graphic* over = Engine::Get<EventSystem>().Raycast(middle);
    if (!over || !over->Node().GetComponentInParent<TooltipObjectBase>()) return false;
    Tap(middle);
    return true;
}

bool Hands::IsInSight(const AssemblyElement& element, std::string_view part) const {
    if (element.ManageableID().factoryIndex != Systems::Get<AssemblySiteSystem>()->CurrentAssemblySiteIndex())
        return false;
    const Ref<SceneObject> object = PartOf(element, part);
    return object && ClubPointOf(*object);
}

bool Hands::TapInView(const SceneObject& part) { return ClubPointOf(part) && Tap(part); }

bool Hands::TapInClub(const AssemblyElement& element, std::string_view part) {
    if (!GoToSite(element.ManageableID().factoryIndex)) return false;
    const Ref<SceneObject> object = PartOf(element, part);
    if (!object) {
        Miss(fmt::format("the club has no {} for it", part));
        return false;
    }
    for (int scroll = 0; scroll < MostScrolls && !IsClubCovered(); ++scroll) {
        if (TapInView(*object)) return true;
        const Vector3 before = Camera::Main()->Node().Position();
        ScrollTowards(*object);
        if (glm::distance(before, Camera::Main()->Node().Position()) < 1) {
            if (TapInView(*object)) return true;
            Miss(fmt::format("its {} cannot be tapped where the club stops scrolling: {}", part, WhyNot(*object)));
            return false;
        }
    }
    Miss(IsClubCovered()
             ? fmt::format("the club was covered on the way to its {}", part)
             : fmt::format("its {} cannot be tapped after {} drags: {}", part, MostScrolls, WhyNot(*object)));
    return false;
}

void Hands::ScrollTowards(const SceneObject& object) {
    const Band band = FreeBand();
    const float height = Camera::Main()->WorldToScreenPoint(object.Position()).y / Screen::Size().y;
    const float way = Math::Clamp(band.Middle() - height, -band.Reach(), band.Reach());
    // A shorter drag would count as a tap.
    if (std::abs(way) > ShortestDrag)
        _game.Drag(Screen::Size() * Vector2(0.5f, band.Middle() - way / 2),
                   Screen::Size() * Vector2(0.5f, band.Middle() + way / 2));
    _game.Wait(SecondsToSettle);
}

bool Hands::IsClubCovered() { return IsCelebrating() || CoveringWindow() || IsSdkWindowShown(); }

bool Hands::WaitForWindow() {
    const auto isShown = [] {
        const Ref<UIWindow> window = CoveringWindow();
        return window && window->AnimationStatus() == UIAnimStatus::Shown;
    };
    return WaitFor(isShown, SecondsToAppear);
}

bool Hands::Dismiss() {
    if (IsSdkWindowShown()) {
        _game.Key(KeyCode::Escape);
        _game.Wait(SecondsToSettle);
        return true;
    }
    const ScreenReport screen = InspectScreen();
    const auto tapAny = [&](std::span<const std::string_view> names) {
        return std::ranges::any_of(names, [&](std::string_view name) {
            const std::optional<Vector2> point = PointOf(screen.Find(name));
            if (point) Tap(*point);
            return point.has_value();
        });
    };
    const Ref<UIWindow> window = CoveringWindow();
    if (window && window->AnimationStatus() != UIAnimStatus::Shown && !IsCelebrating()) return false;
    if (tapAny(Exits) || tapAny(LastExits)) return true;
    return window && window->BackButton() && Tap(window->BackButton()->Node());
}

bool Hands::AcceptPrivacy() {
    const ScreenReport screen = InspectScreen();
    const std::string question = Localize::Text("consent_title");
    if (std::ranges::none_of(screen.texts, [&](const ScreenReport::Label& label) { return label.text == question; }))
        return false;
    const std::optional<Vector2> point = PointOf(screen.Find(Localize::Text("consent_accept")));
    if (point) Tap(*point);
    return point.has_value();
}

bool Hands::WaitFor(const std::function<bool()>& holds, double seconds) {
    constexpr double Glance = 0.1;
    for (double waited = 0; !holds(); waited += Glance) {
        if (waited >= seconds) return false;
        _game.Wait(Glance);
    }
    return true;
}
