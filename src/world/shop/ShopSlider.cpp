/*
 * Shows a progress bar for a short while after its value changes. The slider's change event
 * restarts a countdown and turns the canvas on; Update counts down and turns it off.
 */
#include "world/shop/ShopSlider.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Slider.h"

DESCRIBE(ShopSlider) {
    type.Base<Component>()
        .Field("canvas", &ShopSlider::_canvas)
        .Field("slider", &ShopSlider::_slider)
        .Field("waitTime", &ShopSlider::_waitTime);
}

void ShopSlider::Start() {
    const auto show = [this] {
        // Restarts the wait rather than adding to it.
        _timer = _waitTime;
        _canvas->SetEnabled(true);
    };
    // The callback captures this, so the subscription is tied to the component's lifetime.
    _slider->OnValueChanged().Subscribe(show).AddTo(*this);
}

void ShopSlider::Update() {
    // Tested before counting down, so the canvas goes off one update after the timer runs out.
    if (_timer <= 0) _canvas->SetEnabled(false);
    if (_timer >= 0) _timer -= Time::DeltaTime();
}

void ShopSlider::SetValue(float value) { _slider->SetValue(value); }

void ShopSlider::SetupPosition(Vector3 workerPosition) {
    _canvas->Node().SetPosition({workerPosition.x, _canvas->Node().Position().y, workerPosition.z});
}
