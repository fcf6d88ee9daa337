#pragma once

#include "engine/core/Math.h"

// One finger's press, from down to up. Positions are screen pixels.
struct PointerEvent {
    int fingerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    float wheelSteps = 0;
    bool dragging = false;
    // A down or up handler may clear this, and the release is then no click.
    bool eligibleForClick = true;
};

// Components implement these. An event goes to the nearest object, from the
// graphic under the pointer upward, that has an enabled handler for it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

// Told when the press ends, wherever that is, and when a scroll view takes it
// over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // A finger came down on it or on something inside it.
    virtual void OnPotentialDrag(PointerEvent&) {}
    // False passes the drag on to the handler above, as a sideways list inside an
    // upright one does.
    virtual bool WantsDrag(const PointerEvent&) { return true; }
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent& event) = 0;
    virtual void OnEndDrag(PointerEvent&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};
