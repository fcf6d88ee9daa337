#pragma once

#include "engine/scene/Component.h"

namespace MarrokScripts::View {

// A moving part of the sibling layer's field line that follows a progress from 0 to 1: the harvester's place along
// its path.
class AProgressAnimation : public Component {
    REFLECTED(AProgressAnimation);

    // Only while active and enabled.
    void SetProgress(float p);
    virtual void SetProgressInternal(float p) = 0;
};

// Spins a part, such as a reel, by the progress made since the last call.
class CombineElementRotationAnimation : public AProgressAnimation {
    REFLECTED(CombineElementRotationAnimation);

    void SetProgressInternal(float p) override;

    Vector3 rotationAxis{-1, 0, 0};
    // Half turns over a run from 0 to 1.
    int rotatesPerCycle = 20;

private:
    float _previous = 0;
};

// Swings the header from one angle to the other and back, that many times over a run.
class LargeGrainCombineHeaderAnimation : public AProgressAnimation {
    REFLECTED(LargeGrainCombineHeaderAnimation);

    void SetProgressInternal(float p) override;

    Vector3 rotationAxis{1, 0, 0};
    float fromRotation = 0;
    float toRotation = 0;
    int rotatesPerCycle = 1;
};

// Rolls a wheel by the distance its object has travelled since the last call; the progress itself is ignored.
class WheelAnimation : public AProgressAnimation {
    REFLECTED(WheelAnimation);

    void SetProgressInternal(float p) override;

    Vector3 rotationAxis{1, 0, 0};
    float radius = 1;

protected:
    void OnEnable() override { _lastPosition = Node().Position(); }

private:
    Vector3 _lastPosition{0};
};

}  // namespace MarrokScripts::View
