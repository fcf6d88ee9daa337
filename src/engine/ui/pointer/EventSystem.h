#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/rx/Event.h"
#include "engine/ui/pointer/PointerEvent.h"

class Graphic;
class SceneObject;
class Selectable;
struct Touch;

// Turns touches and the wheel into pointer events for what lies under them. One
// per engine: Engine::Get<EventSystem>().
class EventSystem {
public:
    // Switching it off ends running presses without a click.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // The graphics that catch the pointer at a screen point, topmost first; world
    // canvases come last.
    Graphic* Raycast(Vector2 screenPoint) const;
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    // Over a screen canvas; signs and buttons in the world don't count.
    bool IsOverUi(Vector2 screenPoint) const;
    bool IsPointerOverUi() const;

    // What was pressed last, or none. A text input takes the keyboard while it is
    // selected.
    SceneObject* SelectedObject() const;
    void SetSelectedObject(SceneObject* object);

    // Any button or toggle was tapped, and whether it took the tap: the place to
    // hang a click sound.
    Event<Selectable&, bool>& OnControlTapped() { return _onControlTapped; }

    // Hands out this frame's input.
    void Dispatch();

private:
    struct Press {
        PointerEvent event;
        Ref<SceneObject> pressed;
        Ref<SceneObject> clicked;
        Ref<SceneObject> draggable;
    };

    void Begin(const Touch& touch);
    void Move(Press& press, Vector2 position);
    void BeginDrag(Press& press);
    void End(Press& press, bool canceled);
    void Scroll(float steps);

    bool _enabled = true;
    std::vector<Press> _presses;
    Ref<SceneObject> _selected;
    Event<Selectable&, bool> _onControlTapped;
};
