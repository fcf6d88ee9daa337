#include "playtest/bot/Hands.h"

#include "economy/elements/AssemblyElement.h"
#include "economy/systems/AssemblySiteSystem.h"
#include "engine/app/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScreenInspector.h"
#include "engine/ui/controls/Button.h"
#include "framework/systems/Systems.h"
#include "playtest/GameReport.h"
#include "playtest/WorldTargets.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/localization/Localize.h"
#include "ui/window/CanvasUISystem.h"
#include "world/elements/AssemblyElementMediator.h"
#include "world/input/CameraSystem.h"

namespace {

constexpr double SecondsBetweenTaps = 0.1;
constexpr double SecondsToAppear = 1.5;
constexpr double SecondsToSettle = 0.3;
constexpr int MostScrolls = 8;
// As shares of the screen's height: the band between the two HUDs, in which a finger can drag.
constexpr float FreeBottom = 0.24f;
constexpr float FreeTop = 0.66f;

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
    if (point) Tap(*point);
    return point.has_value();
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
    const Vector2 low = Screen::Size() * Vector2(0.5f, 0.2f);
    const Vector2 high = Screen::Size() * Vector2(0.5f, 0.7f);
    for (const auto& [from, to] : {std::pair(low, high), std::pair(high, low)}) {
        for (int scroll = 0; scroll < MostScrolls; ++scroll) {
            if (TapSoon(name)) return true;
            if (!IsClubCovered()) return false;
            _game.Drag(from, to);
        }
    }
    return false;
}

bool Hands::TapShown(Vector2 point) {
    const Vector2 size = Screen::Size();
    if (point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y) {
        Tap(point);
        return true;
    }
    if (IsClubCovered()) return false;
    constexpr float Middle = (FreeBottom + FreeTop) / 2;
    constexpr float Reach = FreeTop - FreeBottom;
    const float way = Math::Clamp(Middle - point.y / size.y, -Reach, Reach);
    _game.Drag(size * Vector2(0.5f, Middle - way / 2), size * Vector2(0.5f, Middle + way / 2));
    _game.Wait(SecondsToSettle);
    return true;
}

void Hands::TapToContinue() {
    // The host's own hint, or else the band between the HUDs, beside the stages.
    if (!Tap("TapHint")) Tap(Screen::Size() * Vector2(0.06f, (FreeBottom + FreeTop) / 2));
}

bool Hands::GoToSite(int index) {
    const Ref<AssemblySiteSystem> sites = Systems::Get<AssemblySiteSystem>();
    if (sites->CurrentAssemblySiteIndex() == index) return true;
    // The booster's reminder lies over the tabs while it shows.
    const std::string tab = fmt::format("SiteTab{}/Tab", index);
    if (!WaitFor([&] { return CanTap(tab) || IsClubCovered(); }, 4 * SecondsToAppear) || !Tap(tab)) return false;
    WaitFor([] { return !Systems::Get<CameraSystem>()->SwitchingSite(); }, SecondsToAppear);
    return sites->CurrentAssemblySiteIndex() == index;
}

bool Hands::IsInSight(const AssemblyElement& element, std::string_view part) const {
    if (element.ManageableID().factoryIndex != Systems::Get<AssemblySiteSystem>()->CurrentAssemblySiteIndex())
        return false;
    const Ref<SceneObject> object = PartOf(element, part);
    return object && PointOf(*object);
}

bool Hands::TapInClub(const AssemblyElement& element, std::string_view part) {
    if (!GoToSite(element.ManageableID().factoryIndex)) return false;
    const Ref<SceneObject> object = PartOf(element, part);
    for (int scroll = 0; object && scroll < MostScrolls && !IsClubCovered(); ++scroll) {
        if (Tap(*object)) return true;
        const Vector3 before = Camera::Main()->Node().Position();
        ScrollTowards(*object);
        if (object && glm::distance(before, Camera::Main()->Node().Position()) < 1) return Tap(*object);
    }
    return false;
}

void Hands::ScrollTowards(const SceneObject& object) {
    constexpr float Middle = (FreeBottom + FreeTop) / 2;
    constexpr float Reach = FreeTop - FreeBottom;
    const float height = Camera::Main()->WorldToScreenPoint(object.Position()).y / Screen::Size().y;
    const float way = Math::Clamp(Middle - height, -Reach, Reach);
    // A shorter drag would count as a tap.
    if (std::abs(way) > 0.05f)
        _game.Drag(Screen::Size() * Vector2(0.5f, Middle - way / 2), Screen::Size() * Vector2(0.5f, Middle + way / 2));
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
