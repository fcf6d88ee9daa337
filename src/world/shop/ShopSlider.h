#pragma once

#include "engine/scene/Component.h"

class Canvas;
class Slider;

// A walker's progress bar, which shows only while its value keeps changing.
class ShopSlider : public Component {
    REFLECTED(ShopSlider);

    void SetValue(float value);
    // Over the walker, at its own height.
    void SetupPosition(Vector3 workerPosition);

private:
    void Start() override;
    void Update() override;

    Ref<Canvas> _canvas;
    Ref<Slider> _slider;
    float _waitTime = 0.1f;
    float _timer = 0;
};
