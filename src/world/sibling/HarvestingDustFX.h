#pragma once

#include "engine/scene/Component.h"

// The dust behind the harvester: a trail that starts where it is, runs as long as its speed makes it, and runs out
// once the pass ends. Its renderer shows the trail's share of the field.
class HarvestingDustFX : public Component {
    REFLECTED(HarvestingDustFX);

    void SetProgress(float progress, float harvestingSpeed);

    float DustStart() const { return _dustStart; }
    float DustEnd() const { return _dustEnd; }

    float speed = 0;
    float fieldEndProgress = 0.82f;
    float dustLength = 0.3f;

private:
    float _dustStart = 0;
    float _dustEnd = 0;
    float _lastProgress = 0;
    float _lastPositiveProgressDelta = 0;
};
