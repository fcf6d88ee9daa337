/*
 * Works out each rectangle's local position and size from its placement and its parent, and passes
 * a changed size or pivot on to the children. A placement is first applied when something reads it
 * or the rectangle is enabled. Changes go through Edit, which takes in moves made directly on the
 * node, and then Apply, which writes the result back. Changed size wishes climb through layout
 * groups to a rectangle that CanvasSystem queues; LayOut then works downwards, one axis per call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenMapping.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace {

ScreenMapping MappingOf(const RectTransform& rect) {
    const Canvas* canvas = rect.GetCanvas();
    const Matrix toWorld = rect.Node().WorldMatrix();
    // Without a canvas, world coordinates serve as screen coordinates.
    return ScreenMapping(canvas ? canvas->WorldToScreenMatrix() * toWorld : toWorld);
}

}  // namespace

DESCRIBE(RectTransform) {
    // Writes the spec alone. Edit resolves the spec while there is no placement yet, so a write
    // here does not by itself move a rectangle that has one.
    const auto layoutField = [&type]<class V>(std::string_view name, V RectSpec::* member) {
        type.Property(
            name, [member](const RectTransform& rect) { return rect._spec.*member; },
            [member](RectTransform& rect, V value) { rect._spec.*member = value; });
    };
    type.Base<Component>().Inline();
    layoutField("anchor", &RectSpec::anchor);
    layoutField("size", &RectSpec::size);
    type.Shorthand<float>("width", [](RectTransform& rect, float width) { rect._spec.size.x = width; });
    type.Shorthand<float>("height", [](RectTransform& rect, float height) { rect._spec.size.y = height; });
    layoutField("pos", &RectSpec::pos);
    layoutField("margin", &RectSpec::margin);
    layoutField("pivot", &RectSpec::pivot);
    layoutField("anchorMin", &RectSpec::anchorMin);
    layoutField("anchorMax", &RectSpec::anchorMax);
    layoutField("fit", &RectSpec::fit);
    layoutField("grow", &RectSpec::grow);
    layoutField("ignoreLayout", &RectSpec::ignoreLayout);
    // The two belong together: Drift measures the node against _written, and a placement copied
    // without it could take the local position for a move.
    type.CopyOnly("placement", &RectTransform::_placement).CopyOnly("written", &RectTransform::_written);
}

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* rect = On(object)) return *rect;
    return *object.AddComponent<RectTransform>();
}

// Placement

const RectPlacement& RectTransform::Placed() const {
    // The getters are const, yet the first of them to be called has to do the pending work.
    if (!_applied) const_cast<RectTransform*>(this)->Apply();
    return *_placement;
}

// Every change starts here and has to end in Apply. If the node was written at 100 and something
// moved it to 130, the drift of 30 goes into the anchored position; noting the new local position
// then keeps it from being counted twice.
RectPlacement& RectTransform::Edit() {
    if (!_placement) _placement = _spec.Resolve();
    _placement->position += Drift();
    _written = Node().LocalPosition();
    return *_placement;
}

Vector2 RectTransform::Drift() const { return Vector2(Node().LocalPosition()) - _written; }

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

Vector2 RectTransform::AnchorOrigin(const Rect& parent) const {
    // The point between the anchors at which the pivot sits when the position is zero: with
    // anchors 0 and 1, a pivot of 0.5 and a parent 200 wide, 100 from its left edge. It reads the
    // placement, so Edit must have run before.
    return parent.Min() + parent.Size() * glm::mix(_placement->anchorMin, _placement->anchorMax, _placement->pivot);
}

void RectTransform::Apply() {
    const Rect parent = ParentArea();
    const RectPlacement& placed = Edit();
    const Vector2 position = AnchorOrigin(parent) + placed.position;
    if (position != _written) {
        // Noting our own write keeps Drift from taking it for a move from outside. The z is no
        // part of a placement and stays.
        _written = position;
        Node().SetLocalPosition(Vector3(position, Node().LocalPosition().z));
    }

    // In a parent 400 wide, anchors 0 and 1 with a delta of -20 give 380; with both anchors at one
    // point the delta is the size itself.
    const Vector2 size = parent.Size() * (placed.anchorMax - placed.anchorMin) + placed.sizeDelta;
    // Children are placed against the size and pivot, not the position, so a mere move ends here
    // and goes no further down.
    if (_applied && size == _size && placed.pivot == _appliedPivot) return;
    Repaint();
    _applied = true;
    _size = size;
    _appliedPivot = placed.pivot;
    ForEachChild([](RectTransform& child) {
        // A child not applied yet works its place out when it is first needed.
        if (child._applied) child.Apply();
    });
    if (parts.layout || _spec.fit != Fit::None) SetLayoutDirty();
}

void RectTransform::SetPlacement(const RectPlacement& placement) {
    // Edit is called for its bookkeeping too: it brings _written up to date, so an earlier move of
    // the node is not added to the new placement later.
    Edit() = placement;
    Apply();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Edit().anchorMin = anchor;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Edit().anchorMax = anchor;
    Apply();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Edit().pivot = pivot;
    Apply();
}

Vector2 RectTransform::AnchoredPosition() const {
    const RectPlacement& placed = Placed();
    // Counts in a move made directly on the node, without storing it.
    return placed.position + Drift();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Edit().position = position;
    Apply();
}

Vector2 RectTransform::SizeDelta() const { return Placed().sizeDelta; }

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    RectPlacement& placed = Edit();
    for (int axis : {0, 1}) {
        // Only where the anchors meet is the delta a size that layout can take as given; elsewhere
        // it is a difference from the parent.
        const bool pinned = placed.anchorMin[axis] == placed.anchorMax[axis];
        if (pinned && sizeDelta[axis] != placed.sizeDelta[axis]) NoteGivenSize(axis, sizeDelta[axis]);
    }
    placed.sizeDelta = sizeDelta;
    Apply();
}

// The lower left corner measured from the anchors: position 50, delta 100 and pivot 0.5 give 0,
// and OffsetMax then gives 100.
Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
Vector2 RectTransform::OffsetMax() const { return OffsetMin() + SizeDelta(); }

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 shift = offset - OffsetMin();
    // Moves the lower corner and leaves the upper one in place. A shift of 10 with the pivot at
    // 0.5 moves the position by 5 and takes 10 off the size. SetSizeDelta then applies both.
    Edit().position += shift * (1.0f - Pivot());
    SetSizeDelta(SizeDelta() - shift);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 shift = offset - OffsetMax();
    Edit().position += shift * Pivot();
    SetSizeDelta(SizeDelta() + shift);
}

void RectTransform::Stretch(Margins margins) {
    // Replaces the whole spec, so size, fit, grow and ignoreLayout go back to their defaults; the
    // pivot is read from the old state first and survives.
    _spec = {.margin = margins, .pivot = Pivot()};
    ResetPlacement();
    OnWishChanged();
}

void RectTransform::Place(Anchor anchor, Vector2 size, Vector2 position) {
    // Here the pivot is dropped as well, and Resolve takes it from the anchor.
    _spec = {.anchor = anchor, .size = size, .pos = position};
    ResetPlacement();
    OnWishChanged();
}

void RectTransform::SetWidth(float width) {
    SetLength(0, width);
    NoteGivenSize(0, width);
}

void RectTransform::SetHeight(float height) {
    SetLength(1, height);
    NoteGivenSize(1, height);
}

// Sets the length whatever the anchors are: if they span 200 of the parent, a length of 250 needs
// a delta of 50. The spec stays untouched, so a length that LayOut measured is not mistaken for a
// given one.
void RectTransform::SetLength(int axis, float length) {
    const float spanned = ParentArea().Size()[axis];
    RectPlacement& placed = Edit();
    placed.sizeDelta[axis] = length - spanned * (placed.anchorMax - placed.anchorMin)[axis];
    Apply();
}

void RectTransform::NoteGivenSize(int axis, float size) {
    if (_spec.size[axis] == size) return;
    _spec.size[axis] = size;
    OnWishChanged();
}

// Geometry

Vector2 RectTransform::Size() const {
    // Called for its effect: _size holds nothing useful until the placement was applied.
    Placed();
    return _size;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect rect = GetRect();
    const Matrix toWorld = Node().WorldMatrix();
    const auto corner = [&](float x, float y) { return Vector3(toWorld * Vector4(x, y, 0, 1)); };
    const Vector2 min = rect.Min(), max = rect.Max();
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Vector3 RectTransform::WorldCenter() const {
    const auto corners = WorldCorners();
    return (corners[0] + corners[2]) / 2.0f;
}

Rect RectTransform::ScreenRect() const {
    const Rect rect = GetRect();
    return MappingOf(*this).Bounds(rect);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    // Applying may move the node, whose world matrix the mapping reads, so it comes first.
    Placed();
    // A point that cannot be mapped becomes the origin here, while ContainsScreenPoint answers
    // false for it.
    return MappingOf(*this).ToLocal(screenPoint).value_or(Vector2());
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Rect rect = GetRect();
    const auto local = MappingOf(*this).ToLocal(screenPoint);
    return local && rect.Contains(*local);
}

// The tree

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Node().RawParent();
    return parent ? On(*parent) : nullptr;
}

// While the object is active, every change above it that could give it another canvas reaches the canvas system, or
// the rectangle itself.
Canvas* RectTransform::GetCanvas() const {
    const CanvasSystem* system = Engine::Find<CanvasSystem>();
    // The kept canvas is trusted only while the object is active; otherwise the ancestors are
    // searched at each call.
    if (!system || !Node().ActiveInHierarchy()) return FindCanvas();
    // The kept answer holds for one lineage value of the canvas system; once that differs, the
    // search runs again.
    if (_canvasFoundIn != system->Lineage()) {
        _canvas = FindCanvas();
        _canvasFoundIn = system->Lineage();
    }
    return _canvas;
}

Canvas* RectTransform::FindCanvas() const {
    for (SceneObject* object = &Node(); object; object = object->RawParent()) {
        if (auto* canvas = Canvas::On(*object)) return canvas;
    }
    return nullptr;
}

void RectTransform::PartsChanged() const { Canvas::TreeChangedAt(Node()); }

void RectTransform::TreeChanged() const { Canvas::TreeChangedAt(Node()); }

// Plain objects that only group widgets get a rectangle that fills their parent.
void RectTransform::BridgeToAncestor() {
    SceneObject* parent = Node().RawParent();
    if (!parent || ParentRect()) return;
    for (SceneObject* above = parent->RawParent(); above; above = above->RawParent()) {
        // A rectangle or canvas higher up shows that the plain parent stands inside a user
        // interface. With none above, the parent is left plain.
        if (On(*above) || Canvas::On(*above)) {
            Of(*parent);
            return;
        }
    }
}

void RectTransform::OnEnable() {
    TreeChanged();
    // Before Apply, which measures against the parent's rectangle and would find an empty area
    // without one.
    BridgeToAncestor();
    Apply();
    // Children that were placed before this rectangle was there hang in it now.
    ForEachChild([](RectTransform& child) {
        if (child._applied) child.Apply();
    });
    OnWishChanged();
}

void RectTransform::OnDisable() {
    TreeChanged();
    // The group closes the gap or makes it anew without this child.
    if (InGroup()) ParentRect()->SetLayoutDirty();
}

void RectTransform::OnDestroy() { TreeChanged(); }

void RectTransform::OnParentChanged() {
    TreeChanged();
    // Every rectangle below a move hears of it, hidden ones too.
    _canvasFoundIn = 0;
    // Nothing was worked out yet, so the first read will start from the new parent anyway.
    if (!_applied) return;
    BridgeToAncestor();
    // A move that kept the world position has rewritten the local one, which then holds over the anchored position.
    if (Drift() != Vector2()) {
        const Rect parent = ParentArea();
        // The reverse of what Apply does: taking the anchor origin off the local position gives
        // the anchored position that leads back to the same place.
        Edit().position = Vector2(Node().LocalPosition()) - AnchorOrigin(parent);
    }
    Apply();
}

void RectTransform::OnChildrenChanged() {
    TreeChanged();
    if (parts.layout) SetLayoutDirty();
}

// Layout

bool RectTransform::InGroup() const {
    // Only the direct parent's layout counts, and a child that ignores layout is in no group.
    const RectTransform* parent = _spec.ignoreLayout ? nullptr : ParentRect();
    return parent && parent->parts.layout;
}

bool RectTransform::IsSized(int axis) const {
    // A negative preferred size from the element means that it has no say on this axis.
    return _spec.size[axis] > 0 || _spec.Fits(axis) || (parts.element && parts.element->Preferred(axis) >= 0);
}

void RectTransform::SetFit(Fit fit) {
    _spec.fit = fit;
    OnWishChanged();
}

void RectTransform::SetGrow(float grow) {
    _spec.grow = grow;
    OnWishChanged();
}

void RectTransform::SetIgnoreLayout(bool ignore) {
    _spec.ignoreLayout = ignore;
    // Tells the parent directly, since InGroup is already false for a child that has just opted
    // out.
    if (RectTransform* parent = ParentRect()) parent->SetLayoutDirty();
}

void RectTransform::OnWishChanged() { (InGroup() ? ParentRect() : this)->SetLayoutDirty(); }

void RectTransform::SetLayoutDirty() {
    if (!IsActiveAndEnabled() || Engine::IsShuttingDown()) return;
    const Vector2 given = _spec.size;
    // With both sizes given, no fit and no element, nothing inside can change what the group above
    // has to reserve, so the climb stops here.
    const bool contentMatters = given.x <= 0 || given.y <= 0 || _spec.fit != Fit::None || parts.element;
    if (contentMatters && InGroup()) {
        ParentRect()->SetLayoutDirty();
    } else if (parts.layout || _spec.fit != Fit::None) {
        Engine::Get<CanvasSystem>().QueueLayout(*this);
    }
}

void RectTransform::RebuildLayout() {
    RectTransform* top = this;
    while (top->InGroup()) top = top->ParentRect();
    Engine::Get<CanvasSystem>().LayOut(*top);
}

float RectTransform::PreferredWidth() { return ContentSize(0); }
float RectTransform::PreferredHeight() { return ContentSize(1); }

float RectTransform::ContentSize(int axis) {
    if (parts.layout) return parts.layout->Measure(axis);
    float size = 0;
    for (Graphic* graphic : parts.graphics) {
        // Height is asked for at the current width, as with a picture that keeps its aspect, so
        // the width has to be settled first.
        size = std::max(size, axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight(Width()));
    }
    return size;
}

// The element's preferred size comes first, then the given size, then the content, which also wins
// on an axis that fits. Limits apply before the margin is added: 100 with margins of 10 and 10
// asks for 120.
float RectTransform::Wish(int axis) {
    const LayoutElement* element = parts.element;
    float size = _spec.size[axis];
    if (element && element->Preferred(axis) >= 0) {
        size = element->Preferred(axis);
    } else if (size <= 0 || _spec.Fits(axis)) {
        size = ContentSize(axis);
    }
    return (element ? element->Limit(axis, size) : size) + _spec.margin.Sum()[axis];
}

void RectTransform::PutInGroup(int axis, float fromLeftOrTop, float size) {
    RectPlacement& placed = Edit();
    // Takes off the margin that Wish added, so a slot of 120 leaves 100; a slot smaller than its
    // margins gives zero, not a negative size.
    size = std::max(size - _spec.margin.Sum()[axis], 0.0f);
    // Groups count down from the top while y grows upwards. At 30 from the top, with a top margin
    // of 5 and a size of 40, the low edge lies at -75 from the top left anchor.
    const float lowEdge = axis == 0 ? fromLeftOrTop + _spec.margin.left : -fromLeftOrTop - _spec.margin.top - size;
    placed.anchorMin[axis] = placed.anchorMax[axis] = AnchorPoint(Anchor::TopLeft)[axis];
    placed.sizeDelta[axis] = size;
    // With a pivot of 0.5 that low edge of -75 puts the pivot at -55. The spec's own position
    // still shifts it within the group.
    placed.position[axis] = lowEdge + size * placed.pivot[axis] + _spec.pos[axis];
    Apply();
}

void RectTransform::LayOut(int axis) {
    _layoutQueued = false;
    // In a group the parent decides the size, so only a rectangle outside one fits itself. The
    // margin in the wish is room around it, not part of its length.
    if (_spec.Fits(axis) && !InGroup()) SetLength(axis, Wish(axis) - _spec.margin.Sum()[axis]);
    if (parts.layout) parts.layout->Arrange(axis);
    // Children come last, so that they arrange their own content within the size they were just
    // given.
    ForEachActiveChild([&](RectTransform& child) { child.LayOut(axis); });
}
