#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectSpec.h"
#include "engine/ui/UiComponent.h"

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class LayoutElement;
class Mask;
class Selectable;

// A rectangle that hangs between anchors in its parent's rectangle and drives
// its object's local position; y is up. Under a screen canvas, world positions
// are screen pixels. Moving the object moves the anchored position with it.
class RectTransform final : public Component {
    REFLECTED(RectTransform);

    // The object's rectangle; one that fills its parent is added if it has none.
    static RectTransform& Of(SceneObject& object);
    static RectTransform* On(const SceneObject& object) { return ExactComponent<RectTransform>(object); }

    // Anchors are fractions of the parent, the pivot a fraction of this
    // rectangle.
    Vector2 AnchorMin() const { return Placed().anchorMin; }
    Vector2 AnchorMax() const { return Placed().anchorMax; }
    Vector2 Pivot() const { return Placed().pivot; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetPivot(Vector2 pivot);

    // From the anchors to the pivot, and how much larger than the space between
    // the anchors it is.
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const;
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 sizeDelta);

    // From each anchor to its corner.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // Shorthands. A size that is set keeps the anchors, and is what a layout
    // group gives this rectangle.
    void Stretch(Margins margins = {});
    void Place(Anchor anchor, Vector2 size, Vector2 position = {});
    void SetWidth(float width);
    void SetHeight(float height);

    // The rectangle in local units, with the pivot at the origin. Once applied, the pivot that was applied is the
    // placement's.
    Rect GetRect() const {
        if (!_applied) const_cast<RectTransform*>(this)->Apply();
        return {-_appliedPivot.x * _size.x, -_appliedPivot.y * _size.y, _size.x, _size.y};
    }
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    // Bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    Vector3 WorldCenter() const;
    // In screen pixels, through the camera for a world canvas.
    Rect ScreenRect() const;
    Vector2 ScreenToLocal(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Layout runs once a frame, where something changed. Rebuild when sizes are
    // needed at once.
    void SetLayoutDirty();
    void RebuildLayout();
    // The size that its content asks for.
    float PreferredWidth();
    float PreferredHeight();
    Fit GetFit() const { return _spec.fit; }
    void SetFit(Fit fit);
    // Its share of the room that a row or column has left over.
    float Grow() const { return _spec.grow; }
    void SetGrow(float grow);
    bool IgnoresLayout() const { return _spec.ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    RectTransform* ParentRect() const;
    template <class Visit>
    void ForEachChild(const Visit& visit) const {
        for (int i = 0; i < Node().ChildCount(); ++i) {
            if (RectTransform* child = On(Node().Child(i))) visit(*child);
        }
    }
    template <class Visit>
    void ForEachActiveChild(const Visit& visit) const {
        ForEachChild([&](RectTransform& child) {
            if (child.Node().ActiveSelf()) visit(child);
        });
    }
    // The nearest canvas at or above it, or none.
    Canvas* GetCanvas() const;

    // For layout groups: the size asked for with margins, whether that size is fixed, and where a group puts it.
    float Wish(int axis);
    bool IsSized(int axis) const;
    void PutInGroup(int axis, float fromLeftOrTop, float size);

    // For a canvas: lays it over the screen, or back to where its template put it.
    void SetPlacement(const RectPlacement& placement);
    void ResetPlacement() { SetPlacement(_spec.Resolve()); }

    // The enabled components on its object that drawing and layout ask for; they enter and remove themselves, and
    // those that drawing asks for call PartsChanged as they do.
    struct Parts {
        std::vector<Graphic*> graphics;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        Selectable* selectable = nullptr;
        LayoutGroup* layout = nullptr;
        LayoutElement* element = nullptr;
    };
    Parts parts;
    void PartsChanged() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class CanvasSystem;

    const RectPlacement& Placed() const;
    RectPlacement& Edit();
    Vector2 Drift() const;
    Vector2 AnchorOrigin(const Rect& parent) const;
    Rect ParentArea() const;
    void Apply();
    void SetLength(int axis, float length);
    void NoteGivenSize(int axis, float size);
    void BridgeToAncestor();
    Canvas* FindCanvas() const;
    // Tells the canvases above.
    void TreeChanged() const;

    bool InGroup() const;
    void OnWishChanged();
    float ContentSize(int axis);
    void LayOut(int axis);

    // What GetRect reads, together, ahead of the rest: drawing asks for it of every rectangle every frame.
    Vector2 _size;
    Vector2 _appliedPivot;
    bool _applied = false;
    bool _layoutQueued = false;
    RectSpec _spec;
    std::optional<RectPlacement> _placement;
    // The local position that was last written; whatever differs from it, someone else has moved.
    Vector2 _written;
    // The nearest canvas, as of that lineage of the canvases; asked for by every mapping to the screen.
    mutable Canvas* _canvas = nullptr;
    mutable std::uint64_t _canvasFoundIn = 0;
};
