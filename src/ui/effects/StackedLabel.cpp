#include "ui/effects/StackedLabel.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/PictureChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/DrawnArea.h"

DESCRIBE(StackedLabel) { type.Base<UiComponent>().Field("moves", &StackedLabel::_moves); }

// Arranges all stacked labels once a frame, after they and the camera have moved, for as long as there are any. Those
// that stay put come to rest among themselves while nothing under them changes: they then sleep, and the frames pass
// them by and arrange those that move among what they came to.
class LabelStack {
public:
    void Add(StackedLabel& label) {
        label._joined = ++_joined;
        ++_members;
        Join(label);
        if (!_frame) _frame = Engine::OnFrame(FramePhase::Layout, [this] { Arrange(); });
    }
    void Remove(const StackedLabel& label) {
        Leave(label);
        if (--_members == 0) _frame.Dispose();
    }
    // A label of a club out of sight keeps its lift, and is in nobody's way meanwhile. One that has yet to wake joins
    // as it wakes.
    void RestingChanged(StackedLabel& label) {
        if (label._joined == 0) return;
        label.Resting() ? Leave(label) : Join(label);
    }
    // Something that one of those that stay put reads has changed.
    void Stir() { _still.reset(); }

private:
    struct Placing {
        StackedLabel* label;
        // Where it would draw at its own place, in screen pixels, and how many pixels one unit of its canvas covers.
        Rect rest;
        float pixelsPerUnit;
    };
    // What those that stay put came to, for as long as they stand still: where they stand and what of them shows.
    struct Still {
        Ref<Camera> camera;
        std::uint64_t view = 0;
        std::vector<Rect> placed;
        std::vector<Rect> shown;
    };

    std::vector<Ref<StackedLabel>>& ListOf(const StackedLabel& label) { return label.Moves() ? _moving : _standing; }
    void Join(StackedLabel& label);
    void Leave(const StackedLabel& label);
    void Arrange();
    // Measures those that stay put and those that move alike, from the first or, while they stand still, from what
    // those that stay put came to.
    void ArrangeFrom(bool still);
    bool StandsStill() const;
    std::optional<Placing> Measure(StackedLabel& label);
    // Where it stands among those placed before it, or none if no stack has room for it.
    std::optional<Rect> Place(const Rect& rest) const;
    static void Settle(StackedLabel& label, float lift);
    static void Fade(StackedLabel& label, bool shown);
    // Whether it will fade no further while it shows, or while it does not.
    static bool Faded(const StackedLabel& label, bool shown);
    // Has those that stay put sleep until something that they read changes, if they all came to rest: where they were
    // placed and what of them shows are what the frames start from meanwhile.
    void Rest(std::vector<Rect> placed, std::vector<Rect> shown);

    // Those that do not rest, each list in the order they joined.
    std::vector<Ref<StackedLabel>> _standing;
    std::vector<Ref<StackedLabel>> _moving;
    std::uint64_t _joined = 0;
    // Resting or not.
    int _members = 0;
    std::optional<Still> _still;
    std::vector<Placing> _placings;
    std::vector<Rect> _placed;
    // Where each placing draws this frame, once it has moved towards its place, and whether it is still on its way.
    std::vector<std::pair<Rect, bool>> _drawn;
    std::vector<Rect> _shown;
    std::vector<bool> _clear;
    // Those that stay put and were measured, and their number among the placings.
    std::size_t _standingPlacings = 0;
    DrawnArea _area;
    Subscription _frame;
};

void StackedLabel::Awake() {
    _place = GetRectTransform().AnchoredPosition();
    _graphics = Node().GetComponentsInChildren<Graphic>(true);
    if (const Ref<SceneObject> parent = Node().Parent()) _group = parent->GetComponentInParent<CanvasGroup>();
    Engine::Get<LabelStack>().Add(*this);
}

void StackedLabel::OnDestroy() {
    if (LabelStack* stack = Engine::Find<LabelStack>()) stack->Remove(*this);
}

void StackedLabel::OnRestingChanged() {
    if (LabelStack* stack = Engine::Find<LabelStack>()) stack->RestingChanged(*this);
}

void StackedLabel::OnWoken() {
    if (LabelStack* stack = Engine::Find<LabelStack>()) stack->Stir();
}

void LabelStack::Join(StackedLabel& label) {
    if (label.Resting()) return;
    std::vector<Ref<StackedLabel>>& list = ListOf(label);
    std::erase_if(list, [](const Ref<StackedLabel>& each) { return !each; });
    const auto place = std::ranges::upper_bound(list, label._joined, {}, &StackedLabel::_joined);
    if (place != list.begin() && *(place - 1) == &label) return;
    list.insert(place, &label);
    if (!label.Moves()) Stir();
}

void LabelStack::Leave(const StackedLabel& label) {
    std::erase_if(ListOf(label), [&](const Ref<StackedLabel>& each) { return !each || each == &label; });
    if (!label.Moves()) Stir();
}

std::optional<LabelStack::Placing> LabelStack::Measure(StackedLabel& label) {
    // One that has faded out, or draws nothing, is in nobody's way.
    if (!label.Node().ActiveInHierarchy() || (label._group && label._group->Alpha() == 0) ||
        !DrawnArea::MayShow(label.GetRectTransform().GetCanvas(), label._graphics))
        return std::nullopt;
    const std::optional<Rect> drawn = _area.Of(label._graphics);
    const RectTransform& rect = label.GetRectTransform();
    const float units = rect.GetRect().height;
    const float pixels = _area.Of(rect).height;
    if (!drawn || units <= 0 || pixels <= 0) return std::nullopt;
    const float pixelsPerUnit = pixels / units;
    const Vector2 down(0, label._lift * pixelsPerUnit);
    return Placing{&label, Rect::FromCorners(drawn->Min() - down, drawn->Max() - down), pixelsPerUnit};
}

void LabelStack::Arrange() {
    _area.NewFrame();
    ArrangeFrom(_standing.empty() || StandsStill());
}

bool LabelStack::StandsStill() const {
    return _still && _still->camera && CanvasSystem::ViewThrough(*_still->camera).number == _still->view;
}

void LabelStack::ArrangeFrom(bool still) {
    _placings.clear();
    _placed.clear();
    _shown.clear();
    if (still && _still) {
        _placed = _still->placed;
        _shown = _still->shown;
    }
    if (!still) _still.reset();
    const auto measure = [&](const std::vector<Ref<StackedLabel>>& labels) {
        for (const Ref<StackedLabel>& label : labels) {
            if (!label) continue;
            if (const std::optional<Placing> placing = Measure(*label)) {
                _placings.push_back(*placing);
            } else {
                Settle(*label, 0);
                Fade(*label, true);
            }
        }
    };
    if (!still) measure(_standing);
    _standingPlacings = _placings.size();
    measure(_moving);
    // Those that stay put first, and then from the bottom of the screen up, so that a stack grows upwards.
    std::ranges::stable_sort(_placings, [](const Placing& a, const Placing& b) {
        return std::tuple(a.label->Moves(), a.rest.y, a.rest.x) < std::tuple(b.label->Moves(), b.rest.y, b.rest.x);
    });
    std::vector<Rect> placedStanding;
    _drawn.clear();
    for (std::size_t i = 0; i < _placings.size(); ++i) {
        if (i == _standingPlacings && !still) placedStanding = _placed;
        const Placing& placing = _placings[i];
        // One without room keeps its lift while it is out of the way, and looks for room again next frame.
        bool atItsPlace = false;
        if (const std::optional<Rect> rect = Place(placing.rest)) {
            _placed.push_back(*rect);
            const float lift = (rect->y - placing.rest.y) / placing.pixelsPerUnit;
            Settle(*placing.label, lift);
            atItsPlace = placing.label->_lift == lift;
        }
        const Vector2 up(0, placing.label->_lift * placing.pixelsPerUnit);
        _drawn.emplace_back(Rect::FromCorners(placing.rest.Min() + up, placing.rest.Max() + up), !atItsPlace);
    }
    if (_placings.size() == _standingPlacings && !still) placedStanding = _placed;
    // What is drawn must never cover what is drawn: of two that would, those at their places stay, and one on its way
    // up or down, or without a place, fades out until it is clear.
    std::vector<Rect> shownStanding;
    _clear.assign(_placings.size(), false);
    for (const bool moving : {false, true}) {
        for (std::size_t i = 0; i < _placings.size(); ++i) {
            if (!moving && i == _standingPlacings && !still) shownStanding = _shown;
            const auto& [rect, onItsWay] = _drawn[i];
            if (onItsWay != moving) continue;
            const bool clear = std::ranges::none_of(_shown, [&](const Rect& other) { return other.Overlaps(rect); });
            if (clear) _shown.push_back(rect);
            _clear[i] = clear;
            Fade(*_placings[i].label, clear);
        }
        if (!moving && _placings.size() == _standingPlacings && !still) shownStanding = _shown;
    }
    if (!still) Rest(std::move(placedStanding), std::move(shownStanding));
}

bool LabelStack::Faded(const StackedLabel& label, bool shown) {
    return shown ? !label._fade || label._fade->Alpha() >= 1 : label._fade && label._fade->Alpha() <= 0;
}

void LabelStack::Rest(std::vector<Rect> placed, std::vector<Rect> shown) {
    // Those measured stand at their places, fully shown or faded out; the others are down and shown.
    for (std::size_t i = 0; i < _standingPlacings; ++i) {
        if (_drawn[i].second || !Faded(*_placings[i].label, _clear[i])) return;
    }
    Ref<Camera> camera;
    for (const Ref<StackedLabel>& label : _standing) {
        if (!label) continue;
        const bool measured = std::ranges::any_of(_placings.begin(), _placings.begin() + _standingPlacings,
                                                  [&](const Placing& placing) { return placing.label == label; });
        if (!measured && (label->_lift != 0 || !Faded(*label, true))) return;
        // What it reads must tell it of a change: its own canvas's picture, seen through one camera for all.
        const Canvas* canvas = label->GetRectTransform().GetCanvas();
        if (label->_group || !canvas || !canvas->IsRootCanvas() || canvas->GivenPictureNumber() == 0) return;
        Camera* seenBy = canvas->WorldCamera();
        if (!seenBy || (camera && camera != seenBy)) return;
        camera = seenBy;
        if (std::ranges::any_of(label->_graphics, [&](const Ref<Graphic>& graphic) {
                return graphic && graphic->GetRectTransform().GetCanvas() != canvas;
            }))
            return;
    }
    if (!camera) return;
    _still = Still{camera, CanvasSystem::ViewThrough(*camera).number, std::move(placed), std::move(shown)};
    for (const Ref<StackedLabel>& label : _standing) {
        if (!label || label->Sleeping()) continue;
        const Canvas& canvas = *label->GetRectTransform().GetCanvas();
        label->Sleep();
        label->Node().WakeOnChange(*label);
        canvas.Node().WakeOnChange(*label);
        PictureChanges::WakeOnChange(canvas.GivenPictureNumber(), *label);
    }
}

std::optional<Rect> LabelStack::Place(const Rect& rest) const {
    Rect rect = rest;
    for (int climbed = 0;; ++climbed) {
        const Rect padded{rect.x - StackedLabel::Gap, rect.y - StackedLabel::Gap, rect.width + 2 * StackedLabel::Gap,
                          rect.height + 2 * StackedLabel::Gap};
        const auto below = std::ranges::find_if(_placed, [&](const Rect& other) { return other.Overlaps(padded); });
        if (below == _placed.end()) return rect;
        if (climbed == StackedLabel::HighestStack) return std::nullopt;
        rect.y = below->Max().y + StackedLabel::Gap;
    }
}

void LabelStack::Fade(StackedLabel& label, bool shown) {
    // Most never give way: their canvases draw them without a group of their own.
    if (!label._fade && shown) return;
    if (!label._fade) label._fade = label.Node().GetOrAddComponent<CanvasGroup>();
    CanvasGroup& fade = *label._fade;
    const float alpha = fade.Alpha();
    if (shown && alpha < 1) fade.SetAlpha(std::min(alpha + Time::DeltaTime() / StackedLabel::FadeInTime, 1.0f));
    if (!shown && alpha > 0) fade.SetAlpha(std::max(alpha - Time::DeltaTime() / StackedLabel::FadeOutTime, 0.0f));
}

void LabelStack::Settle(StackedLabel& label, float lift) {
    if (label._lift == lift) return;
    const float pct = 1 - std::pow(0.01f, Time::DeltaTime() / StackedLabel::SettleTime);
    label._lift = std::abs(lift - label._lift) < 0.5f ? lift : label._lift + (lift - label._lift) * pct;
    label.GetRectTransform().SetAnchoredPosition(label._place + Vector2(0, label._lift));
}
