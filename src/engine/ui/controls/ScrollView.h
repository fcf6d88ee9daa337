#pragma once

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/pointer/PointerEvent.h"

class Scrollbar;

// Lets the player drag, fling and wheel a content rectangle through a viewport;
// it springs back at the ends. The viewport is the content's parent, which
// usually carries a Mask. While it rests (in a closed window), its content stays
// where it was left, settled within its ends, and it tells its scrollbars and
// listeners of what changed meanwhile in its first frame awake.
class ScrollView : public UiComponent, public IDragHandler, public IScrollHandler {
    REFLECTED(ScrollView);

    RectTransform& GetContent() const;
    RectTransform& Viewport() const;
    Scrollbar* HorizontalScrollbar() const;
    Scrollbar* VerticalScrollbar() const;

    // The directions in which the player may move it.
    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    void SetVertical(bool vertical) { _vertical = vertical; }

    // 0 shows the content's left or bottom end, 1 its right or top. Setting it
    // lays the content out first.
    Vector2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    // The position that brings something inside the content as near to the middle
    // as it gets.
    Vector2 NormalizedPositionOf(const RectTransform& target);
    void ScrollTo(const RectTransform& target);

    bool OnlyShows() const override { return true; }

    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    void OnPotentialDrag(PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRestingChanged() override;

private:
    // The anchored positions of the content that show its two ends.
    struct Travel {
        float atZero;
        float atOne;

        float Length() const { return atZero - atOne; }
        float Clamp(float position) const;
    };

    bool Moves(int axis) const { return axis == 0 ? _horizontal : _vertical; }
    Scrollbar* ScrollbarOn(int axis) const { return axis == 0 ? HorizontalScrollbar() : VerticalScrollbar(); }
    Travel TravelOn(int axis) const;
    void MoveContent(int axis, float position);
    void SetNormalizedPosition(int axis, float position);
    void Coast(int axis, float seconds);
    void Report();

    Ref<RectTransform> _content;
    Ref<Scrollbar> _horizontalScrollbar;
    Ref<Scrollbar> _verticalScrollbar;
    bool _horizontal = false;
    bool _vertical = true;
    bool _elastic = true;

    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _grabPoint;
    Vector2 _grabbedAt;
    Vector2 _lastPosition;
    Vector2 _lastShown{-1, -1};
    Event<Vector2> _onValueChanged;
};
