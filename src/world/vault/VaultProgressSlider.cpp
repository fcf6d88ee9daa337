/*
 * Moves the bar over the bodyguard and shows it on a changed value; Update then counts down and
 * hides it.
 */
#include "world/vault/VaultProgressSlider.h"

#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Slider.h"

DESCRIBE(VaultProgressSlider) {
    type.Base<Component>()
        .Field("canvas", &VaultProgressSlider::_canvas)
        .Field("slider", &VaultProgressSlider::_slider)
        .Field("waitTime", &VaultProgressSlider::_waitTime);
}

void VaultProgressSlider::Show(Vector3 bodyguardPosition, float progress) {
    // The bar follows on the ground plane but keeps its own height. This happens even when the
    // value is unchanged.
    Node().SetPosition({bodyguardPosition.x, Node().Position().y, bodyguardPosition.z});
    // Returning before the timer is set lets an unchanged value run it out, though Show is still
    // being called.
    if (progress == _slider->Value()) return;
    _slider->SetValue(progress);
    _timer = _waitTime;
    _canvas->SetEnabled(true);
    Wake();
}

void VaultProgressSlider::Update() {
    // With 0.1 seconds to wait and frames of 0.04, three updates bring the timer to -0.02 and the
    // fourth hides the bar.
    if (_timer > 0) {
        _timer -= Time::DeltaTime();
        return;
    }
    _canvas->SetEnabled(false);
    Sleep();
}
