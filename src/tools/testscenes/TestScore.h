#pragma once

#include "engine/core/async/Task.h"
#include "engine/scene/Component.h"

// For a test scene: starts the core when it wakes, then sends and reads a score on the "test"
// board under the main company's keys.
class TestScore : public Component {
    REFLECTED(TestScore);

    void SendScore(float score);
    void GetScore();

protected:
    void Awake() override;
};
