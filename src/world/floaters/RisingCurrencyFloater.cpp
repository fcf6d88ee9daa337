/*
 * Builds the rise that the sale and shipment floaters share, which disposes the floater once the
 * whole sequence has run.
 */
#include "world/floaters/RisingCurrencyFloater.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Text.h"

DESCRIBE(RisingCurrencyFloater) { type.Base<CurrencyFloater>(); }
DESCRIBE(CurrencyFloaterLineVault) {
    type.Base<RisingCurrencyFloater>().Field("useFade", &CurrencyFloaterLineVault::_useFade);
}
DESCRIBE(CurrencyFloaterShipCargo) { type.Base<RisingCurrencyFloater>(); }

TweenSequence RisingCurrencyFloater::Rise(const FloaterEmission& emission, float highlightedScale, float seconds) {
    Show(emission);
    // Set on every emission, since a pooled floater may still have the scale of its last,
    // highlighted use.
    _labelTransform->SetLocalScale(Vector3(emission.highlighted ? highlightedScale : 1));
    const TweenSequence sequence = Tweens::Sequence(*this).Append(
        ObjectTweens::LocalMove(_labelTransform, {0, 0, _maxOffset}, seconds).SetEase(Ease::Linear));
    _animation = sequence.OnComplete([this] { Dispose(); }).AsSubscription();
    return sequence;
}

void CurrencyFloaterLineVault::Emit(const FloaterEmission& emission) {
    constexpr float Seconds = 0.35f;
    const TweenSequence sequence = Rise(emission, 1.5f, Seconds);
    // Adds its own 0.35 s after the rise, so a fading floater lasts 0.7 s rather than 0.35 s.
    if (_useFade) sequence.Append(ObjectTweens::Fade(*_label, 0, Seconds).SetEase(Ease::Linear));
}
