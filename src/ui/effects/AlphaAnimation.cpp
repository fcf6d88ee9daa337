/*
 * Fades an image from a random alpha up to _to, then swings it between _to and _from until the
 * component is disabled.
 */
#include "ui/effects/AlphaAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/Image.h"

DESCRIBE(AlphaAnimation) {
    type.Base<Component>()
        .Field("animationTime", &AlphaAnimation::_animationTime)
        .Field("from", &AlphaAnimation::_from)
        .Field("to", &AlphaAnimation::_to)
        .Field("_easeType", &AlphaAnimation::_easeType);
}

void AlphaAnimation::OnEnable() {
    const Ref<Image> image = GetComponent<Image>();
    const auto fade = [this, image](float alpha, float seconds) {
        return ObjectTweens::Fade(*image, alpha, seconds).SetEase(CurveOf(_easeType)).LinkTo(*this);
    };
    const float start = Random::Value();
    // The random part scales _to alone: 0.25 with a _to of 0.8 starts at 0.2.
    image->SetAlpha(start * _to);
    _animation = fade(_to, start * 2 * _animationTime)
                     .OnComplete([this, fade] {
                         // The loop takes the first fade's place in _animation, so OnDisable stops
                         // whichever is running. There and back takes twice _animationTime.
                         _animation =
                             fade(_from, _animationTime).SetLoops(Tween::Forever, LoopType::Yoyo).AsSubscription();
                     })
                     .AsSubscription();
}
