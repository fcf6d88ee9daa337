/*
 * Works out which part of the screen the interface leaves free. Pivots and covers register with
 * the system when they awake; it turns the pivots' heights into rectangles and points between two
 * of them, and gathers the rectangles of the covers that show. Signs are kept by their object's
 * address until a call without a rectangle removes them.
 */
#include "ui/screen/ScreenAreaSystem.h"

#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/systems/Systems.h"

DESCRIBE(ScreenAreaPivot) {
    type.Base<Component>()
        .Field("_pivotPlacement", &ScreenAreaPivot::_pivotPlacement)
        .Field("_pivotPosition", &ScreenAreaPivot::_pivotPosition)
        .Field("_pivotAnchor", &ScreenAreaPivot::_pivotAnchor)
        .Field("_verticalOffset", &ScreenAreaPivot::_verticalOffset);
}

float ScreenAreaPivot::GetVerticalPosition() const {
    const float height = Screen::Size().y;
    const bool local = _pivotPosition == PivotPosition::Local;
    float y = local ? Node().LocalPosition().y : Node().Position().y;
    // Takes a local height under a top anchor as a distance from the top, whatever its sign: -200
    // on a screen of 2400 gives 2200. The offset is added afterwards, and the sum is kept on the
    // screen.
    if (local && _pivotAnchor == PivotAnchor::Top) y = height - std::abs(y);
    return Math::Clamp(y + _verticalOffset, 0.0f, height);
}

// The placement is the key, so of two pivots with the same placement the last to awake counts.
void ScreenAreaPivot::Awake() { Systems::Get<ScreenAreaSystem>()->Inject(*this); }

DESCRIBE(ScreenAreaCover) { type.Base<UiComponent>(); }

void ScreenAreaCover::Awake() {
    _group = GetComponentInParent<CanvasGroup>();
    Systems::Get<ScreenAreaSystem>()->Inject(*this);
}

// A cover that its group has faded out counts as gone although it is still active. Without a group
// only its active state decides.
bool ScreenAreaCover::Shows() const { return IsActiveAndEnabled() && (!_group || _group->Alpha() > 0); }

DESCRIBE(ScreenAreaSystem) { type.Base<GameSystem>(); }

float ScreenAreaSystem::GetVerticalPosition(PivotPlacement placement) const {
    const auto found = _pivots.find(placement);
    // An entry whose reference is empty is treated like a missing one and gets the default edge.
    if (found != _pivots.end() && found->second) return found->second->GetVerticalPosition();
    return placement == PivotPlacement::TopHud ? Screen::Size().y : 0;
}

Rect ScreenAreaSystem::GetRectBetweenPivots(PivotPlacement bottom, PivotPlacement top) const {
    return Rect::FromCorners({0, GetVerticalPosition(bottom)}, {Screen::Size().x, GetVerticalPosition(top)});
}

float ScreenAreaSystem::GetPointBetweenPivots(PivotPlacement bottom, PivotPlacement top, float point) const {
    // With pivots at 300 and 2100, a point of 0.25 lies at 750.
    return Math::Lerp(GetVerticalPosition(bottom), GetVerticalPosition(top), point);
}

const std::vector<Rect>& ScreenAreaSystem::Covers() {
    // Notes the present frame and compares the one noted before, so the list is built once a
    // frame. The result refers to a buffer that a later frame refills; copy it to keep it longer.
    if (std::exchange(_coversFrame, Time::FrameCount()) == Time::FrameCount()) return _coverRects;
    std::erase_if(_covers, [](const Ref<ScreenAreaCover>& cover) { return !cover; });
    _coverRects.clear();
    for (const Ref<ScreenAreaCover>& cover : _covers)
        if (cover->Shows()) _coverRects.push_back(cover->GetRectTransform().ScreenRect());
    return _coverRects;
}

// The address serves only as a key. A sign has to call without a rectangle before it goes, or its
// last one stays in the map.
void ScreenAreaSystem::SetSign(const Object& sign, std::optional<Rect> drawn) {
    if (drawn)
        _signs[&sign] = *drawn;
    else
        _signs.erase(&sign);
}

// Built afresh at every call, since the answer depends on the node. It does not prune the list,
// hence the test for empty references.
std::vector<Rect> ScreenAreaSystem::CoversOutside(const SceneObject& node) {
    std::vector<Rect> rects;
    for (const Ref<ScreenAreaCover>& cover : _covers)
        if (cover && cover->Shows() && !cover->Node().IsChildOf(node))
            rects.push_back(cover->GetRectTransform().ScreenRect());
    return rects;
}

DESCRIBE(ScreenAreaTest) {
    type.Base<Component>()
        .Field("rectTransform", &ScreenAreaTest::_rectTransform)
        .Field("bottomPivot", &ScreenAreaTest::_bottomPivot)
        .Field("topPivot", &ScreenAreaTest::_topPivot);
}

void ScreenAreaTest::Update() {
    const Rect area = Systems::Get<ScreenAreaSystem>()->GetRectBetweenPivots(_bottomPivot, _topPivot);
    _rectTransform->Stretch();
    // Set after Stretch, so that it cannot undo them. An area from 300 to 2100 on a screen 2400
    // high gives anchors of 0.125 and 0.875.
    _rectTransform->SetAnchorMin(area.Min() / Screen::Size());
    _rectTransform->SetAnchorMax(area.Max() / Screen::Size());
}
