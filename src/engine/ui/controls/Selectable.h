#pragma once

#include "engine/core/Object.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/pointer/PointerEvent.h"

class Graphic;

// The base of controls. It catches the pointer in its rectangle, sinks with all
// its children while pressed and greys out with them while it is not
// interactable. A class that overrides a lifecycle call calls this one's too.
class Selectable : public UiComponent, public IPointerDownHandler, public IPointerUpHandler {
    REFLECTED(Selectable);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Also asks the canvas groups above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    // The graphic that catches the pointer for it: its object's own, or an
    // invisible one.
    Graphic& TargetGraphic();

    // How it is drawn now: sunk from 0 to 1, and whether grey.
    float Sink() const;
    bool LooksGrey() const { return _greysOut && !_interactable; }
    void SetGreysOut(bool greysOut);
    void SetSinks(bool sinks);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Announces a tap and says whether the control takes it.
    bool AcceptTap();

private:
    bool _interactable = true;
    bool _sinks = true;
    bool _greysOut = true;
    Ref<Graphic> _targetGraphic;
    bool _pressed = false;
    double _releasedAt = -1;
};
