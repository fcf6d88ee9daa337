#pragma once

#include "engine/core/rx/Event.h"
#include "framework/systems/GameSystem.h"

// Turns the back key into a press of the top window's back button or, with no window open, into the exit question.
// While input is locked it only raises Back, except for windows that report a failed start or a conflict. While one
// of the SDK's windows has focus, the key is left to them.
class BackButtonSystem : public UpdatedSystem {
    REFLECTED(BackButtonSystem);

    void UpdateSystem() override;

    // After every press of the key.
    Event<> Back;

private:
    static void HandleBackButton();
};
