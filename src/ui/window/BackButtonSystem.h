#pragma once

#include <optional>

#include "engine/core/rx/Event.h"
#include "framework/systems/GameSystem.h"

// Turns the back key into a press of the top window's back button or, with no window open, into the exit question.
// While input is locked it only raises Back, except for windows that report a failed start or a conflict. A press
// that comes while the top window is still on its way in is kept for a moment and given to it once it can take it.
// While one of the SDK's windows has focus, the key is left to them.
class BackButtonSystem : public UpdatedSystem {
    REFLECTED(BackButtonSystem);

    void UpdateSystem() override;

    // After every press of the key.
    Event<> Back;

private:
    // False when the top window cannot take the press yet.
    static bool HandleBackButton();

    std::optional<double> _heldSince;
};
