/*
 * Holds the meter's template and the instance made from it, which stays empty until the first
 * toggle.
 */
#pragma once

#include "engine/scene/Template.h"
#include "framework/diagnostics/FpsCounter.h"
#include "framework/systems/GameSystem.h"

// Shows and hides the one frame-rate meter.
class FpsCounterSystem : public GameSystem {
    REFLECTED(FpsCounterSystem);

    void ToggleFpsCounter(bool enabled);

private:
    Template<FpsCounter> _template{"tools/FpsCounter"};
    Ref<FpsCounter> _instance;
};
