#include "ui/effects/PulseScaleAnimation.h"

#include "engine/core/reflection/Describe.h"
#include "ui/window/UIWindow.h"

DESCRIBE(PulseScaleAnimation) {
    type.Base<Component>()
        .Field("maxScale", &PulseScaleAnimation::maxScale)
        .Field("minScale", &PulseScaleAnimation::minScale)
        .Field("animationTime", &PulseScaleAnimation::animationTime);
}

void PulseScaleAnimation::OnEnable() {
    if (const Ref<UIWindow> window = GetComponentInParent<UIWindow>()) {
        _unseen = !window->IsOpen();
        _windowOpens = window->OpenChanged.Subscribe([this](bool open) {
            _unseen = !open;
            _pulse.SetHidden(_unseen);
        });
    }
    Restart();
}

void PulseScaleAnimation::OnDisable() {
    _animDisposable.Dispose();
    _windowOpens.Dispose();
    _unseen = false;
}

void PulseScaleAnimation::Restart() {
    _pulse = Tweens::Value(*this, minScale, maxScale, animationTime / 2,
                           [this](Vector3 scale) { Node().SetLocalScale(scale); })
                 .SetEase(Ease::InOutCubic)
                 .SetLoops(Tween::Forever, LoopType::Yoyo)
                 .SetHidden(_unseen);
    _animDisposable = _pulse.AsSubscription();
}
