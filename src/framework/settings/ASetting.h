#pragma once

#include "engine/core/Object.h"

// The base of settings and of player data that lives for the whole run. Each class has one instance, filled from
// content/settings/<Class>.json and handed out by GameSettings.
class ASetting : public Object {
    REFLECTED(ASetting);

    // Player data goes back to how a new game starts.
    virtual void UseDefaultData() {}
    // Runs when the setting is first handed out.
    virtual void Init() {}
};
