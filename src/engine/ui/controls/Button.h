#pragma once

#include "engine/core/rx/Event.h"
#include "engine/core/rx/Observable.h"
#include "engine/ui/controls/Selectable.h"

// A control that reports a press and release inside its rectangle.
class Button : public Selectable, public IPointerClickHandler {
    REFLECTED(Button);

    Event<>& OnClick() { return _onClick; }
    Observable<Unit> OnClickAsObservable();

    // Acts as if tapped, unless it is inactive or not interactable.
    void Click();

    void OnPointerClick(PointerEvent& event) override;

private:
    Event<> _onClick;
};
