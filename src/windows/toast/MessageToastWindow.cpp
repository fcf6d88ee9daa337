#include "windows/toast/MessageToastWindow.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/systems/Systems.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "ui/animation/AnimationSystem.h"
#include "ui/screen/SafeAreaPortrait.h"
#include "ui/widgets/TutorialMessagePosition.h"
#include "ui/window/CanvasUISystem.h"
#include "ui/window/Layer.h"
#include "windows/chest/ChestAnimation.h"

DESCRIBE(MessageToastWindow) {
    type.Base<UIWindow>()
        .Field("_messageLabel", &MessageToastWindow::_messageLabel)
        .Field("toast", &MessageToastWindow::_toast);
}

namespace {

// Between the toast and what it keeps clear of, in the canvas's pixels.
constexpr float Gap = 28;

// Every line that can be read under the root, as far as it shows through the list that holds it.
void AddLines(const SceneObject& root, std::vector<Rect>& obstacles) {
    for (const Ref<Graphic>& graphic : root.GetComponentsInChildren<Graphic>()) {
        if (!graphic->Enabled() || graphic->Alpha() <= 0 || Strings::IsBlank(graphic->ReadableText())) continue;
        Rect line = RectTransform::Of(graphic->Node()).ScreenRect();
        if (const Ref<Mask> list = graphic->GetComponentInParent<Mask>())
            line = line.Intersection(RectTransform::Of(list->Node()).ScreenRect());
        if (!line.Empty()) obstacles.push_back(line);
    }
}

// The chest's show whose backdrop hides the screen, if one is on.
Ref<ChestAnimation> CoveringShow() {
    if (!Systems::Get<AnimationSystem>()->IsPlayingChestAnimation()) return nullptr;
    for (const Ref<ChestAnimation>& show : Scene::FindAll<ChestAnimation>())
        if (show->CoversTheScreen()) return show;
    return nullptr;
}

}  // namespace

void MessageToastWindow::SetMessage(std::string_view message) {
    Reword(message);
    _secondsSeen = 0;
}

void MessageToastWindow::Reword(std::string_view message) { _messageLabel->SetText(message); }

float MessageToastWindow::DropToClear(const Rect& rest, const std::vector<Rect>& obstacles, float floor,
                                      std::optional<float> ceiling, float gap, bool bothWays) {
    return ClearDrop(rest, obstacles, floor, ceiling, gap, bothWays).value_or(0);
}

std::optional<float> MessageToastWindow::ClearDrop(const Rect& rest, const std::vector<Rect>& obstacles, float floor,
                                                   std::optional<float> ceiling, float gap, bool bothWays) {
    // Clear of each by nearly the gap, as the places tried below stand at exactly the gap.
    const float room = std::max(0.0f, gap - 0.5f);
    const auto isClear = [&](float drop) {
        const Rect placed{rest.x, rest.y - drop - room, rest.width, rest.height + 2 * room};
        return std::ranges::none_of(obstacles, [&](const Rect& obstacle) { return placed.Overlaps(obstacle); });
    };
    std::vector<float> drops{0};
    for (const Rect& obstacle : obstacles) {
        drops.push_back(rest.y - (obstacle.y - gap - rest.height));
        if (ceiling) drops.push_back(rest.y - (obstacle.Max().y + gap));
    }
    // Where it may rise, over a window, it goes above the window's title into the dimmed room there rather than onto
    // the window's own pictures and words below it. Else the shortest way, and down rather than up.
    const bool risesFirst = ceiling.has_value() && !bothWays;
    std::ranges::sort(drops, [&](float a, float b) {
        if (risesFirst && (a < 0) != (b < 0) && a != 0 && b != 0) return a < 0;
        return std::abs(a) != std::abs(b) ? std::abs(a) < std::abs(b) : a > b;
    });
    for (const float drop : drops) {
        // Over a window it never goes down onto the window's own pictures.
        if (drop > 0 && ((ceiling && !bothWays) || rest.y - drop < floor)) continue;
        if (drop < 0 && (!ceiling || rest.Max().y - drop > *ceiling)) continue;
        if (isClear(drop)) return drop;
    }
    return std::nullopt;
}

std::vector<Rect> MessageToastWindow::Obstacles(Under& under) {
    std::vector<Rect> obstacles;
    under = Under::Club;
    if (const Ref<ChestAnimation> show = CoveringShow()) {
        // Its backdrop hides and dims whatever lies under it: the news keeps clear of its chest, its cards, the
        // mission they reward and their words, as the host's do.
        under = Under::Show;
        AddLines(show->Node(), obstacles);
        for (const Ref<RectTransform>& part : show->Node().GetComponentsInChildren<RectTransform>())
            if (part->Node().Name() == "CardFace") obstacles.push_back(part->ScreenRect());
        for (const Ref<TutorialMessagePositionComponent>& host :
             show->Node().GetComponentsInChildren<TutorialMessagePositionComponent>())
            std::ranges::copy(host->ShownParts(), std::back_inserter(obstacles));
    } else if (const Ref<CanvasUISystem> windows = Systems::Find<CanvasUISystem>()) {
        // Only the title of the window on top: one under it is dimmed by it. The save conflict's lie over popups, and
        // popups over dialogs.
        for (const UILayerEnum layer : {UILayerEnum::DataConflict, UILayerEnum::Popups, UILayerEnum::Dialogs}) {
            const Ref<Layer> windowsOf = windows->GetLayer(layer);
            const Ref<UIWindow> top = windowsOf ? windowsOf->WindowOnTop() : nullptr;
            if (!top) continue;
            under = Under::Window;
            const Ref<SceneObject> title = top->Node().FindDescendant("Ribbon");
            if (title && title->ActiveInHierarchy()) obstacles.push_back(RectTransform::Of(*title).ScreenRect());
            // And every line that can be read on it; none while a chest's cards fly off over the window.
            if (!Systems::Get<AnimationSystem>()->IsPlayingChestAnimation()) AddLines(top->Node(), obstacles);
            break;
        }
    }
    if (const Ref<TutorialSystem> tutorial = Systems::Find<TutorialSystem>();
        tutorial && tutorial->GetTutorialArrow()) {
        if (const auto arrow = tutorial->GetTutorialArrow()->Footprint()) obstacles.push_back(*arrow);
    }
    return obstacles;
}

void MessageToastWindow::LateUpdate() {
    if (!_toast) {
        _secondsSeen += Time::UnscaledDeltaTime();
        return;
    }
    if (!_shade) _shade = _toast->GetComponent<CanvasGroup>();
    if (Outdated()) {
        if (_shade) _shade->SetAlpha(0);
        return;
    }
    RectTransform& toast = RectTransform::Of(*_toast);
    if (!_restPosition) _restPosition = toast.AnchoredPosition();
    const float scale = GetComponentInParent<Canvas>()->RootCanvas().ScaleFactor();
    Rect rest = toast.ScreenRect();
    rest.y += (_restPosition->y - toast.AnchoredPosition().y) * scale;
    Under under = Under::Club;
    const std::vector<Rect> obstacles = Obstacles(under);
    // Above the bottom bar, whatever happens; and only over a window may it rise, up to the currency bar, as the club
    // and the objectives behind are dimmed then. A chest's show hides the bars too: there it goes either way, to the
    // room the show leaves it.
    // The bars keep inside the safe area, and so does the toast: a notch or a round corner hides what lies beyond.
    const Rect safe = SafeAreaPortrait::CustomSafeAreaRect();
    const bool show = under == Under::Show;
    const float floor = safe.y + (show ? 40 : 260) * scale;
    const std::optional<float> ceiling =
        under == Under::Club ? std::nullopt : std::optional(safe.Max().y - (show ? 0 : 130) * scale);
    // A window that leaves no room clear of its words, as one that fills the screen, has the currency bar covered for
    // the moment rather than a line of its own.
    std::optional<float> clear = ClearDrop(rest, obstacles, floor, ceiling, Gap * scale, show);
    if (!clear && under == Under::Window) clear = ClearDrop(rest, obstacles, floor, safe.Max().y, Gap * scale);
    // A show that fills the screen with its chest, cards and words leaves the news no room: it waits, out of sight,
    // for the show to end rather than blink in and out between its cards, and only the time it is seen counts.
    _waitsForTheShow = show && (_waitsForTheShow || !clear);
    const bool waits = _waitsForTheShow;
    // Gone at once, so as not to fade out over the cards; back in a moment.
    if (_shade) _shade->SetAlpha(waits ? 0 : std::min(1.0f, _shade->Alpha() + Time::UnscaledDeltaTime() / FadeSeconds));
    if (!waits) _secondsSeen += Time::UnscaledDeltaTime();
    if (waits) return;
    const float drop = clear.value_or(0);
    // Only a move lays the toast out again.
    if (const Vector2 place(_restPosition->x, _restPosition->y - drop / scale); place != toast.AnchoredPosition())
        toast.SetAnchoredPosition(place);
}
