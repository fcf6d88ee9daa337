/*
 * Gives layouts their shared settings and the helpers for placing members. While enabled, a group
 * is the layout in its rectangle's parts, and a changed setting marks that rectangle dirty. A
 * subclass lists its Members, takes room from InnerSize and alignment from Lead, and places with
 * Put.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(LayoutGroup) {
    type.Base<UiComponent>()
        .Field("padding", &LayoutGroup::_padding)
        .Field("spacing", &LayoutGroup::_spacing)
        .Field("align", &LayoutGroup::_alignment);
}

void LayoutGroup::SetPadding(Margins padding) {
    _padding = padding;
    GetRectTransform().SetLayoutDirty();
}

void LayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    GetRectTransform().SetLayoutDirty();
}

void LayoutGroup::SetAlignment(Anchor alignment) {
    _alignment = alignment;
    GetRectTransform().SetLayoutDirty();
}

void LayoutGroup::OnEnable() {
    GetRectTransform().parts.layout = this;
    GetRectTransform().SetLayoutDirty();
}

void LayoutGroup::OnDisable() {
    GetRectTransform().parts.layout = nullptr;
    GetRectTransform().SetLayoutDirty();
}

// Each call refills the one list that earlier callers still refer to, so don't call it, even
// through a helper, while looping over its result.
const std::vector<RectTransform*>& LayoutGroup::Members() {
    _members.clear();
    GetRectTransform().ForEachActiveChild([&](RectTransform& child) {
        if (!child.IgnoresLayout()) _members.push_back(&child);
    });
    return _members;
}

float LayoutGroup::InnerSize(int axis) const {
    // Padding larger than the rectangle leaves no room, not negative room.
    return std::max(GetRectTransform().Size()[axis] - _padding.Sum()[axis], 0.0f);
}

float LayoutGroup::Lead(int axis, float spare) const {
    const Vector2 point = AnchorPoint(_alignment);
    // Anchor y counts upward but offsets count downward, so y is flipped: a point at y = 1 gets no
    // lead. A negative spare gives a negative lead, and the member then overhangs.
    return spare * (axis == 0 ? point.x : 1 - point.y);
}

void LayoutGroup::Put(RectTransform& member, int axis, float offset, float size) const {
    member.PutInGroup(axis, offset + (axis == 0 ? _padding.left : _padding.top), size);
}
