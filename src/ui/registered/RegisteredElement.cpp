/*
 * Turns the blocking and unblocking that ForceState asks for into changes to actual widgets.
 * MultiButtonRegisteredElement works through its lists, RegisteredElement fills those from its own
 * object and then hands over to it, and RegisteredScrollRectView stops a view from moving.
 * Controls and scroll directions get back what the game had set; graphics, the collider and
 * scrollbars are simply switched.
 */
#include "ui/registered/RegisteredElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Scrollbar.h"
#include "engine/ui/controls/Selectable.h"
#include "ui/widgets/AssemblyHoldButton.h"
#include "world/input/RaycastDispatcher.h"

DESCRIBE(MultiButtonRegisteredElement) {
    type.Base<IRegisteredElement>()
        .Field("_graphics", &MultiButtonRegisteredElement::_graphics)
        .Field("_selectables", &MultiButtonRegisteredElement::_selectables)
        .Field("_dispatcher", &MultiButtonRegisteredElement::_dispatcher);
}

void MultiButtonRegisteredElement::SetInteractive(bool interactive) {
    for (const Ref<Graphic>& graphic : _graphics) graphic->SetRaycastTarget(interactive);
    if (_dispatcher) _dispatcher->GetCollider()->SetEnabled(interactive);

    if (interactive) {
        // The exchange empties the list, so the next block starts a fresh one.
        for (const Ref<Selectable>& control : std::exchange(_disabled, {})) control->SetInteractable(true);
        return;
    }
    for (const Ref<Selectable>& control : _selectables) {
        // Asked before the control is switched off. A repeated block finds it off already and does
        // not list it again.
        if (control->Interactable()) _disabled.push_back(control);
        control->SetInteractable(false);
    }
}

DESCRIBE(RegisteredElement) { type.Base<MultiButtonRegisteredElement>(); }

void RegisteredElement::SetInteractive(bool interactive) {
    if (const auto hold = GetComponent<AssemblyHoldButton>()) hold->Interactable = interactive;
    _dispatcher = GetComponent<RaycastDispatcher>();
    if (const Ref<Selectable> control = GetComponent<Selectable>()) {
        _selectables = {control};
        _graphics = {&control->TargetGraphic()};
    }
    // Comes last, since the base works on the fields filled above.
    MultiButtonRegisteredElement::SetInteractive(interactive);
}

DESCRIBE(RegisteredScrollRectView) {
    type.Base<IRegisteredElement>().Field("_scrollRect", &RegisteredScrollRectView::_scrollRect);
}

void RegisteredScrollRectView::SetInteractive(bool interactive) {
    ScrollView& view = _scrollRect ? *_scrollRect : *GetComponent<ScrollView>();
    // Noted once, before the first change, or a later call would read back the false set here. A
    // view that only scrolls vertically gives {false, true}, and unblocking restores just that.
    if (!_directions) _directions = {view.Horizontal(), view.Vertical()};
    view.SetHorizontal(interactive && _directions->first);
    view.SetVertical(interactive && _directions->second);
    for (Scrollbar* bar : {view.HorizontalScrollbar(), view.VerticalScrollbar()}) {
        if (bar) bar->SetInteractable(interactive);
    }
}
