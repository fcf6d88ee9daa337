/*
 * Describes the clips that Awake shuffles and OnEnable starts to play.
 */
#include "world/figures/BartenderView.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/reflection/Describe.h"

DESCRIBE(BartenderView) {
    type.Base<Figure>()
        .Field("animationClips", &BartenderView::_animationClips)
        .Field("_fadeDuration", &BartenderView::_fadeDuration);
}
