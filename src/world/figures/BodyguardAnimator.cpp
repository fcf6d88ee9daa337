/*
 * Chooses between walking and idling by comparing the node's position with that of the previous
 * update.
 */
#include "world/figures/BodyguardAnimator.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/reflection/Describe.h"

namespace {
constexpr float Fade = 0.25f;
// The walk clip is made for 30 units a second, whatever the frame rate.
constexpr float ClipSpeedPerUnit = 1.0f / 30;
}  // namespace

DESCRIBE(BodyguardAnimator) {
    type.Base<Figure>()
        .Field("walkAnimation", &BodyguardAnimator::_walkAnimation)
        .Field("idleAnimation", &BodyguardAnimator::_idleAnimation);
}

void BodyguardAnimator::Update() {
    const Vector3 step = Node().Position() - std::exchange(_previousPosition, Node().Position());
    const bool walking = step != Vector3();
    const Asset<AnimationClip>& clip = walking ? _walkAnimation : _idleAnimation;
    // Started only on a change, so the fade is not begun anew every frame.
    if (!Player().IsPlaying(clip)) Player().Play(clip, Fade);

    if (walking) {
        // A walking step is never zero, so it has a direction to normalize.
        Node().SetRotation(Math::LookRotation(Math::Normalized(step)));
        // At 60 units a second the clip runs at 60 / 30 = 2, twice its own speed.
        Player().Current()->SetSpeed(_walkingSpeed * ClipSpeedPerUnit);
    } else if (!_isLoading) {
        Node().SetRotation(Math::LookRotation(Math::Right));
    }
}
