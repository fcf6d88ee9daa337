#pragma once

#include <vector>

#include "engine/core/rx/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/pointer/PointerEvent.h"

// Beside a button: repeats, faster and faster, while that is held. The plain click stays the button's.
class AssemblyHoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
    REFLECTED(AssemblyHoldButton);

    static constexpr float InitialWaitTime = 0.5f;

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent&) override { Dispose(); }
    // Ends a hold.
    void Dispose() { _holding.Dispose(); }

    Event<> OnHold;
    bool Interactable = true;

private:
    void OnDisable() override { Dispose(); }
    void Hold();

    // For each whole second held; the last goes on.
    std::vector<int> _tapsPerSecond{2, 4, 4, 8, 8, 8, 10};
    double _holdStart = 0;
    double _lastRepeat = 0;
    Subscription _holding;
};
