#include "ui/effects/StackedLabel.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/effects/DrawnArea.h"

DESCRIBE(StackedLabel) { type.Base<UiComponent>().Field("moves", &StackedLabel::_moves); }

// Arranges all stacked labels once a frame, after they and the camera have moved, for as long as there are any.
class LabelStack {
public:
    void Add(StackedLabel& label) {
        _labels.emplace_back(&label);
        if (!_frame) _frame = Engine::OnFrame(FramePhase::Layout, [this] { Arrange(); });
    }
    void Remove(const StackedLabel& label) {
        std::erase_if(_labels, [&](const Ref<StackedLabel>& each) { return !each || each == &label; });
        if (_labels.empty()) _frame.Dispose();
    }

private:
    struct Placing {
        StackedLabel* label;
        // Where it would draw at its own place, in screen pixels, and how many pixels one unit of its canvas covers.
        Rect rest;
        float pixelsPerUnit;
    };

    void Arrange();
    std::optional<Placing> Measure(StackedLabel& label);
    // Where it stands among those placed before it, or none if no stack has room for it.
    std::optional<Rect> Place(const Rect& rest) const;
    static void Settle(StackedLabel& label, float lift);
    static void Fade(StackedLabel& label, bool shown);

    std::vector<Ref<StackedLabel>> _labels;
    std::vector<Placing> _placings;
    std::vector<Rect> _placed;
    // Where each placing draws this frame, once it has moved towards its place, and whether it is still on its way.
    std::vector<std::pair<Rect, bool>> _drawn;
    std::vector<Rect> _shown;
    DrawnArea _area;
    Subscription _frame;
};

void StackedLabel::Awake() {
    _place = GetRectTransform().AnchoredPosition();
    _graphics = Node().GetComponentsInChildren<Graphic>(true);
    if (const Ref<SceneObject> parent = Node().Parent()) _group = parent->GetComponentInParent<CanvasGroup>();
    _fade = Node().GetOrAddComponent<CanvasGroup>();
    Engine::Get<LabelStack>().Add(*this);
}

void StackedLabel::OnDestroy() {
    if (LabelStack* stack = Engine::Find<LabelStack>()) stack->Remove(*this);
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
    _placings.clear();
    // Those of a club out of sight keep their lift, and are in nobody's way meanwhile.
    for (const Ref<StackedLabel>& label : _labels) {
        if (!label || label->Resting()) continue;
        if (const std::optional<Placing> placing = Measure(*label)) {
            _placings.push_back(*placing);
        } else {
            Settle(*label, 0);
            Fade(*label, true);
        }
    }
    // Those that stay put first, and then from the bottom of the screen up, so that a stack grows upwards.
    std::ranges::sort(_placings, [](const Placing& a, const Placing& b) {
        return std::tuple(a.label->Moves(), a.rest.y, a.rest.x) < std::tuple(b.label->Moves(), b.rest.y, b.rest.x);
    });
    _placed.clear();
    _drawn.clear();
    for (const Placing& placing : _placings) {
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
    // What is drawn must never cover what is drawn: of two that would, those at their places stay, and one on its way
    // up or down, or without a place, fades out until it is clear.
    _shown.clear();
    for (const bool moving : {false, true}) {
        for (std::size_t i = 0; i < _placings.size(); ++i) {
            const auto& [rect, onItsWay] = _drawn[i];
            if (onItsWay != moving) continue;
            const bool clear = std::ranges::none_of(_shown, [&](const Rect& other) { return other.Overlaps(rect); });
            if (clear) _shown.push_back(rect);
            Fade(*_placings[i].label, clear);
        }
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
