/*
 * Raises the click event for pointer clicks and for calls to Click, both through the same checks.
 */
#include "engine/ui/controls/Button.h"

#include "engine/core/reflection/Describe.h"

DESCRIBE(Button) { type.Base<Selectable>(); }

Observable<Unit> Button::OnClickAsObservable() { return Observables::FromEvent(_onClick); }

// An inactive button stops before AcceptTap, so its tap is not announced to the event system
// either.
void Button::Click() {
    if (IsActiveAndEnabled() && AcceptTap()) _onClick();
}

void Button::OnPointerClick(PointerEvent&) { Click(); }
