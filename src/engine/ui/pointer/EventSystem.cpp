/*
 * Turns each frame's touches into press, drag and click calls on scene objects. Dispatch first
 * moves or ends the running presses, then begins new ones, then handles the wheel. A Press
 * remembers by Ref which objects were found at touch-down, so later steps go to them and not to
 * what is now under the finger. Objects are found by casting into the draw lists and climbing to
 * the nearest one with a fitting handler; Send then calls its enabled handlers.
 */
#include "engine/ui/pointer/EventSystem.h"

#include <ranges>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/pointer/Handlers.h"

namespace {

// How far a finger may slip and still tap, as a share of the screen's width.
constexpr float DragThreshold = 0.02f;

Graphic* Topmost(const Camera* camera, Vector2 point) {
    const DrawList& list = Engine::Get<CanvasSystem>().HitList(camera);
    // Walks the list backward because what is drawn last lies on top.
    for (const DrawList::Item& item : list.Items() | std::views::reverse) {
        if (list.Catches(item, point)) return item.graphic;
    }
    return nullptr;
}

SceneObject* ObjectOf(Graphic* graphic) { return graphic ? &graphic->Node() : nullptr; }

// Handlers may destroy anything, so they are listed before the first is called.
template <class Handler>
void Send(SceneObject* object, void (Handler::*handle)(PointerEvent&), PointerEvent& event) {
    // Lets callers pass the result of a failed search or an emptied Ref.
    if (!object) return;
    for (const Ref<Component>& component : object->GetComponents<Component>()) {
        auto* handler = dynamic_cast<Handler*>(component.Get());
        // An emptied Ref gives a null handler and is skipped. Being enabled is checked just before
        // each call, since an earlier handler may have switched this one off.
        if (handler && component->IsActiveAndEnabled()) Guarded(*component, [&] { (handler->*handle)(event); });
    }
}

}  // namespace

Graphic* EventSystem::Raycast(Vector2 screenPoint) const {
    if (Graphic* hit = Topmost(nullptr, screenPoint)) return hit;
    for (const Camera* camera : Engine::Get<CanvasSystem>().WorldCameras()) {
        if (Graphic* hit = Topmost(camera, screenPoint)) return hit;
    }
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    auto& canvases = Engine::Get<CanvasSystem>();
    std::vector<const Camera*> views = canvases.WorldCameras();
    // The null view stands for the screen canvases and goes first, which gives the same order as
    // Raycast.
    views.insert(views.begin(), nullptr);
    std::vector<Graphic*> hits;
    for (const Camera* camera : views) {
        const DrawList& list = canvases.HitList(camera);
        for (const DrawList::Item& item : list.Items() | std::views::reverse) {
            if (list.Catches(item, screenPoint)) hits.push_back(item.graphic);
        }
    }
    return hits;
}

bool EventSystem::IsOverUi(Vector2 screenPoint) const { return Topmost(nullptr, screenPoint) != nullptr; }
bool EventSystem::IsPointerOverUi() const { return IsOverUi(Input::PointerPosition()); }

SceneObject* EventSystem::SelectedObject() const { return _selected.Get(); }
void EventSystem::SetSelectedObject(SceneObject* object) { _selected = object; }

void EventSystem::Dispatch() {
    for (std::size_t i = 0; i < _presses.size();) {
        Press& press = _presses[i];
        const auto touches = Input::Touches();
        const auto touch = std::ranges::find(touches, press.event.fingerId, &Touch::fingerId);
        // A touch that is just beginning under a known finger id is a new one, so the old press
        // ends as canceled and the second loop starts another.
        const bool lost = !_enabled || touch == touches.end() || touch->phase == TouchPhase::Began;
        // The last position is applied before the press ends, so the click test uses it, and a
        // jump in the final frame can still become a drag.
        if (!lost) Move(press, touch->position);
        // The order of this test matters: a lost press may have no touch to look at.
        if (lost || touch->IsOver()) {
            End(press, lost || touch->phase == TouchPhase::Canceled);
            _presses.erase(_presses.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Runs after the loop above, so a new press gets its first Move in a later frame.
    for (const Touch& touch : Input::Touches()) {
        // Asked for every touch, as a handler called for an earlier one may have switched the
        // system off.
        if (_enabled && touch.phase == TouchPhase::Began) Begin(touch);
    }
    if (_enabled && Input::WheelSteps() != 0) Scroll(Input::WheelSteps());
}

void EventSystem::Begin(const Touch& touch) {
    SceneObject* hit = ObjectOf(Raycast(touch.position));
    SceneObject* pressed = NearestWith<IPointerDownHandler, IPointerUpHandler, IPointerClickHandler>(hit);
    // Set before the early return, so pressing on nothing clears the selection.
    _selected = pressed;
    if (!hit) return;

    // A second finger on what the first one holds would press or drag it twice.
    SceneObject* draggable = NearestWith<IDragHandler>(hit);
    for (const Press& other : _presses) {
        // The null tests matter: two fingers on graphics without handlers don't hold the same
        // thing. A finger turned away here has no Press, so its later moves and release are
        // ignored.
        if ((pressed && other.pressed == pressed) || (draggable && other.draggable == draggable)) return;
    }

    // The sends below use this reference, so nothing may be added to _presses before they are
    // done.
    Press& press = _presses.emplace_back(
        Press{.event = {.fingerId = touch.fingerId, .position = touch.position, .pressPosition = touch.position},
              .pressed = pressed,
              .clicked = NearestWith<IPointerClickHandler>(hit),
              .draggable = draggable});
    // Every drag handler up the chain is told, not just the nearest, because BeginDrag may hand
    // the drag to a higher one.
    for (SceneObject* object = draggable; object; object = NearestWith<IDragHandler>(object->RawParent())) {
        Send(object, &IDragHandler::OnPotentialDrag, press.event);
    }
    Send(press.pressed.Get(), &IPointerDownHandler::OnPointerDown, press.event);
}

void EventSystem::Move(Press& press, Vector2 position) {
    PointerEvent& event = press.event;
    event.delta = position - std::exchange(event.position, position);
    if (event.delta == Vector2()) return;
    // Measured from where the press began, so slow slips add up: on a screen 1000 pixels wide the
    // drag starts beyond 20. If no handler wants it, the next move asks again.
    if (!event.dragging && glm::distance(position, event.pressPosition) > DragThreshold * Screen::Size().x) {
        BeginDrag(press);
    }
    // Reads the flag anew: BeginDrag may have set it, and OnDrag then follows OnBeginDrag with
    // this same step.
    if (event.dragging) Send(press.draggable.Get(), &IDragHandler::OnDrag, event);
}

void EventSystem::BeginDrag(Press& press) {
    // Searches again from the remembered object, as its handler may have been disabled since the
    // press began.
    SceneObject* taker = NearestWith<IDragHandler>(press.draggable.Get());
    while (taker && !HandlerOn<IDragHandler>(*taker)->WantsDrag(press.event)) {
        taker = NearestWith<IDragHandler>(taker->RawParent());
    }
    if (!taker) return;

    // OnDrag and OnEndDrag go to whoever took the drag, which may be an ancestor of the first
    // candidate.
    press.draggable = taker;
    press.event.dragging = true;
    press.event.eligibleForClick = false;
    // A button inside a dragged list gets its up call now, and emptying the Ref keeps End from
    // sending a second. An object that takes the drag itself, as a slider does, stays pressed
    // until the end.
    if (press.pressed != taker)
        Send(std::exchange(press.pressed, {}).Get(), &IPointerUpHandler::OnPointerUp, press.event);
    Send(press.draggable.Get(), &IDragHandler::OnBeginDrag, press.event);
}

void EventSystem::End(Press& press, bool canceled) {
    PointerEvent& event = press.event;
    // The release must climb to the same click object as the press. Going from a button's label to
    // its icon still counts; a graphic of something else now on top does not.
    if (canceled || !press.clicked ||
        press.clicked != NearestWith<IPointerClickHandler>(ObjectOf(Raycast(event.position)))) {
        event.eligibleForClick = false;
    }
    Send(press.pressed.Get(), &IPointerUpHandler::OnPointerUp, event);
    // Checked after the up call, which may clear the flag.
    if (event.eligibleForClick) Send(press.clicked.Get(), &IPointerClickHandler::OnPointerClick, event);
    if (event.dragging) Send(press.draggable.Get(), &IDragHandler::OnEndDrag, event);
}

void EventSystem::Scroll(float steps) {
    PointerEvent event{.position = Input::PointerPosition(), .wheelSteps = steps};
    // The wheel has no Press: the handler is looked up anew under the pointer each time.
    Send(NearestWith<IScrollHandler>(ObjectOf(Raycast(event.position))), &IScrollHandler::OnScroll, event);
}
