/*
 * Plays one tween sequence per emission: move and scale start together, the fade is inserted at
 * its own time, and completion disposes the floater.
 */
#include "world/floaters/LurvanCurrencyFloater.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Text.h"

DESCRIBE(LurvanCurrencyFloater) {
    using Self = LurvanCurrencyFloater;
    type.Base<CurrencyFloater>()
        .Field("moveDuration", &Self::_moveDuration)
        .Field("scaleDuration", &Self::_scaleDuration)
        .Field("colorAtPosition", &Self::_colorAtPosition)
        .Field("colorDuration", &Self::_colorDuration);
}

void LurvanCurrencyFloater::Emit(const FloaterEmission& emission) {
    using namespace ObjectTweens;
    Show(emission);
    _labelTransform->SetLocalScale({});
    // With the initial field values, the label is full size at 0.1 s, fades from 0.8 s to 1.8 s
    // and stops at 2 s, when the floater goes.
    _animation = Tweens::Sequence(*this)
                     .Append(LocalMove(_labelTransform, Axis::Z, _maxOffset, _moveDuration).SetEase(Ease::Linear))
                     .Join(Scale(_labelTransform, 1.0f, _scaleDuration).SetEase(Ease::Linear))
                     .Insert(_colorAtPosition, Fade(*_label, 0, _colorDuration))
                     .OnComplete([this] { Dispose(); })
                     .AsSubscription();
}
