#include "tutorial/guidance/Pointing.h"

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/guidance/TutorialClub.h"
#include "tutorial/guidance/TutorialElements.h"
#include "tutorial/guidance/TutorialWindows.h"
#include "tutorial/overlay/TutorialArrow.h"
#include "tutorial/overlay/TutorialMessage.h"

namespace {

Bounds BoundsOf(const IRegisteredElement& element) {
    const std::vector<Vector3> corners = element.GetWorldBounds();
    Bounds bounds{corners.front(), {}};
    for (const Vector3& corner : corners) bounds.Encapsulate(corner);
    return bounds;
}

float Area(const Rect& rect) { return rect.Empty() ? 0 : rect.width * rect.height; }

std::vector<std::string> WindowsAround(const UIWindow& window) {
    std::vector names{window.Name()};
    const Ref<UIWindow> dialog = TutorialWindows::TopOf(UILayerEnum::Dialogs);
    if (dialog && window.WindowLayer() == UILayerEnum::Popups) names.push_back(dialog->Name());
    return names;
}

// Where the letters of a label lie on the screen, rather than its whole box.
std::optional<Rect> LettersOf(Text& text) {
    if (text.GetText().empty()) return std::nullopt;
    const RectTransform& box = RectTransform::Of(text.Node());
    const Rect local = box.GetRect();
    const Rect screen = box.ScreenRect();
    if (local.Empty() || screen.Empty()) return std::nullopt;
    const Rect letters = text.Layout().GetBounds();
    const Vector2 scale = screen.Size() / local.Size();
    return Rect::FromCorners(screen.Min() + (letters.Min() - local.Min()) * scale,
                             screen.Min() + (letters.Max() - local.Min()) * scale);
}

bool IsOf(const Component& part, const IRegisteredElement& element) {
    return part.Node().IsChildOf(element.Node()) || &part.Node() == &element.Node();
}

// What may be read or looked at in the window around the element, but for the element's own words and pictures: the
// letters of its labels, and its pictures (sprites, not shapes nor glows), such as the portraits on other cards.
std::vector<Rect> SightsAround(const IRegisteredElement& element, const UIWindow& window) {
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    std::vector<Rect> sights;
    for (const Ref<Text>& text : window.GetComponentsInChildren<Text>()) {
        if (IsOf(*text, element)) continue;
        if (const auto letters = LettersOf(*text)) sights.push_back(*letters);
    }
    for (const Ref<Image>& image : window.GetComponentsInChildren<Image>()) {
        if (!image->IsActiveAndEnabled() || !image->GetSprite() || image->GetSprite().Name() == "glow" ||
            image->GetColor().a <= 0 || IsOf(*image, element))
            continue;
        // A picture as large as a good part of the screen is a backdrop, such as a spotlight over the club.
        if (const Rect rect = RectTransform::Of(image->Node()).ScreenRect();
            !rect.Empty() && Area(rect) < Area(screen) / 10)
            sights.push_back(rect);
    }
    return sights;
}

}  // namespace

Vector2 ArrowTipAt(const Rect& target, const ArrowSide& side) {
    const Vector2 across(-side.direction.y, side.direction.x);
    return target.Center() - side.direction * target.Size() / 2.0f +
           across * (side.along * std::abs(glm::dot(across, target.Size())));
}

ArrowSide FreeSideOf(const Rect& target, const ArrowSide& wanted, const std::vector<Rect>& sights,
                     const TutorialArrow& arrow) {
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    const auto covered = [&](const ArrowSide& side) {
        const Rect footprint = arrow.FootprintAt(ArrowTipAt(target, side), side.direction);
        // Off the screen, the arrow would hide its own head.
        float area = 4 * (Area(footprint) - Area(footprint.Intersection(screen)));
        for (const Rect& sight : sights) area += Area(footprint.Intersection(sight));
        return area;
    };
    std::vector<ArrowSide> sides{wanted};
    const Vector2 way = wanted.direction;
    for (const Vector2& direction : {way, -way, Vector2(way.y, way.x), Vector2(-way.y, -way.x)}) {
        for (const float along : {0.0f, -0.3f, 0.3f, -0.45f, 0.45f}) sides.push_back({direction, along});
    }
    ArrowSide best = wanted;
    float leastCovered = std::numeric_limits<float>::infinity();
    for (const ArrowSide& side : sides) {
        const float area = covered(side);
        if (area < leastCovered) {
            leastCovered = area;
            best = side;
        }
        if (area == 0) break;
    }
    return best;
}

namespace {

// The way the arrow points from that side or corner of a target, turned over on one axis or both where it would leave
// the screen or lie under the host's words there: at a button by the screen's right edge, a corner arrow stands at its
// left; under a message just above a button, the arrow comes from below.
Vector2 InSight(const Rect& target, Vector2 direction, const TutorialArrow& arrow) {
    const Rect screen{0, 0, Screen::Size().x, Screen::Size().y};
    const Ref<TutorialMessage> message = TutorialWindows::Find<TutorialMessage>();
    const std::optional<Rect> words = message ? message->ScreenRect() : std::nullopt;
    const auto clear = [&](Vector2 way) {
        const Rect footprint = arrow.FootprintAt(ArrowTipAt(target, ArrowSide{way}), glm::normalize(way));
        return footprint.Intersection(screen).Size() == footprint.Size() && !(words && footprint.Overlaps(*words));
    };
    for (const Vector2& way :
         {direction, Vector2(direction.x, -direction.y), Vector2(-direction.x, direction.y), -direction}) {
        if (clear(way)) return way;
    }
    return direction;
}

// From the middle of the side that the look asks for, unless the arrow would hide some of the window's words or
// pictures there while another place hides none, or less. `side` is where it stood the frame before, which it keeps
// while that stays as good.
std::optional<ArrowPlacement> PlacementAt(const RegisteredElementId& id, const TutorialArrowSettings& look,
                                          std::optional<ArrowSide>& side, bool anySide) {
    const Ref<IRegisteredElement> element = TutorialElements::Find(id);
    if (!element || !element->Node().ActiveInHierarchy() || element->State() == RegisteredElementState::NonInteractive)
        return {};

    const Bounds bounds = BoundsOf(*element);
    ArrowPlacement placement{.worldPosition = bounds.center - bounds.extents * Vector3(look.Direction, 0),
                             .targetPosition = bounds.center,
                             .direction = look.Direction};
    if (const Ref<UIWindow> window = element->GetComponentInParent<UIWindow>()) {
        if (window->AnimationStatus() != UIAnimStatus::Shown) return {};
        placement.displayableWindows = WindowsAround(*window);
        const Rect target =
            Rect::FromCorners(Vector2(bounds.center - bounds.extents), Vector2(bounds.center + bounds.extents));
        const Ref<TutorialSystem> tutorial = Systems::Get<TutorialSystem>();
        tutorial->CreateTutorialArrow();
        if (!anySide) {
            const Ref<TutorialArrow> arrow = tutorial->GetTutorialArrow();
            const Vector2 direction = arrow ? InSight(target, look.Direction, *arrow) : look.Direction;
            placement.worldPosition = Vector3(ArrowTipAt(target, ArrowSide{direction}), bounds.center.z);
            // At a corner, the arrow bobs along its slant no further than it does along a side.
            placement.direction = glm::normalize(direction);
        } else if (const Ref<TutorialArrow> arrow = tutorial->GetTutorialArrow()) {
            side =
                FreeSideOf(target, side.value_or(ArrowSide{look.Direction}), SightsAround(*element, *window), *arrow);
            placement.direction = side->direction;
            placement.worldPosition = Vector3(ArrowTipAt(target, *side), bounds.center.z);
        }
    } else {
        placement.cam = TutorialClub::WorldCamera();
        placement.worldPosition += look.Offset;
    }
    if (!TutorialArrow::MayDisplay(placement.displayableWindows)) return {};
    return placement;
}

// One claim on the shared arrow.
class Pointer {
public:
    Pointer(RegisteredElementId id, TutorialArrowSettings look, int priority, std::function<bool()> wanted,
            bool anySide)
        : _id(std::move(id)), _look(look), _priority(priority), _wanted(std::move(wanted)), _anySide(anySide) {}
    ~Pointer() { LetGo(); }

private:
    void Follow() {
        auto placement = !_wanted || _wanted() ? PlacementAt(_id, _look, _side, _anySide) : std::nullopt;
        if (!placement) {
            _side.reset();
            return LetGo();
        }
        _arrow = Systems::Get<TutorialSystem>()->CreateTutorialArrow();
        _arrow->ShowArrow(std::move(*placement), _priority);
    }

    void LetGo() {
        if (const auto arrow = std::exchange(_arrow, nullptr)) arrow->HideArrow(_priority);
    }

    RegisteredElementId _id;
    TutorialArrowSettings _look;
    int _priority;
    std::function<bool()> _wanted;
    bool _anySide;
    std::optional<ArrowSide> _side;
    Ref<ITutorialArrow> _arrow;
    Subscription _following = Engine::OnFrame(FramePhase::LateUpdate, [this] { Follow(); });
};

}  // namespace

namespace {

Subscription Follow(std::shared_ptr<Pointer> pointer) {
    return Subscription([pointer = std::move(pointer)]() mutable { pointer.reset(); });
}

}  // namespace

Subscription PointAt(RegisteredElementId id, TutorialArrowSettings look, int priority, std::function<bool()> wanted) {
    return Follow(std::make_shared<Pointer>(std::move(id), look, priority, std::move(wanted), true));
}

Subscription PointAtFrom(RegisteredElementId id, TutorialArrowSettings look, int priority) {
    return Follow(std::make_shared<Pointer>(std::move(id), look, priority, nullptr, false));
}
