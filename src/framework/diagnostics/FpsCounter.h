#pragma once

#include <limits>

#include "engine/scene/Component.h"

class Button;
class Text;

// The developers' meter of the average, lowest and highest frame rate between its Start and Stop buttons.
class FpsCounter : public Component {
    REFLECTED(FpsCounter);

    // Does nothing while it is measuring.
    void StartMeasure();
    void StopMeasure() { _updateHandlerDisposable.Dispose(); }

protected:
    void Awake() override;
    void OnDisable() override { StopMeasure(); }

private:
    struct Measurement {
        int numFrames = 0;
        float totalTime = 0;
        float min = std::numeric_limits<float>::max();
        float max = 0;
    };

    void UpdateHandler();

    Ref<Text> _averageFpsText;
    Ref<Text> _minFpsText;
    Ref<Text> _maxFpsText;
    Ref<Button> _startButton;
    Ref<Button> _stopButton;

    Measurement _measurement;
    Subscription _updateHandlerDisposable;
};
