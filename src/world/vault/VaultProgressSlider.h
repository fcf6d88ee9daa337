#pragma once

#include "engine/scene/Component.h"

class Canvas;
class Slider;

// The bar over a bodyguard who fills or empties his bag. It shows for as long as its value keeps changing, and sleeps
// while it is hidden until the value changes again.
class VaultProgressSlider : public Component {
    REFLECTED(VaultProgressSlider);

    void Show(Vector3 bodyguardPosition, float progress);

private:
    void Update() override;

    Ref<Canvas> _canvas;
    Ref<Slider> _slider;
    float _waitTime = 0.1f;
    float _timer = 0;
};
