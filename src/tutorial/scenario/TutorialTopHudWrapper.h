#pragma once

#include "engine/core/async/Task.h"

// A step's way to the top HUD, with or without the objectives' panel in it.
class TutorialTopHudWrapper {
public:
    // Ends once the top HUD is shown; at once if it is shown already. The panel keeps the state given here until
    // something else sets it.
    static Task<> Open(bool openObjectives);
};
