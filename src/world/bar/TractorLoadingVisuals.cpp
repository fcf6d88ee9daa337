/*
 * Animates a waiter and moves the takings from the table to the hand. PlayLoading sets `_timer` to
 * 1, LateUpdate runs it down to 0 over the given duration, and HoldTakings turns it into the two
 * weights of the constraint. A new PlayLoading during the move starts again from the new table.
 */
#include "world/bar/TractorLoadingVisuals.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/core/Time.h"
#include "engine/core/reflection/Describe.h"
#include "engine/render/ParticleSystem.h"
#include "world/props/LeveledProps.h"

DESCRIBE(TractorCurrencyLabelPoint) { type.Base<Component>(); }

DESCRIBE(TractorLoadingVisuals) {
    using Self = TractorLoadingVisuals;
    type.Base<ATransportLoadingVisuals>()
        .Field("Animator", &Self::_animator)
        .Field("progressLevel", &Self::_progressLevel)
        .Field("particles", &Self::_particles)
        .Field("constraint", &Self::_constraint)
        .Field("_table", &Self::_table);
}

// By now the figure's parts have become objects.
void TractorLoadingVisuals::Start() {
    _hostess = _animator->GetBone("TrayHand");
    // Full weight on the hand, until the first pick-up.
    HoldTakings(0);
}

void TractorLoadingVisuals::SetLoadingProgress(float progress, bool) { _progressLevel->SetProgress(progress); }

void TractorLoadingVisuals::SetIdle(bool idle) { _animator->SetBool("idle", idle); }

void TractorLoadingVisuals::SetWalkSpeed(float speed) { _animator->SetFloat("walkSpeed", speed); }

void TractorLoadingVisuals::PlayLoading(Vector3 from, float duration) {
    _pickUpPoint = from;
    // The timer's speed per second: a duration of 2 gives 0.5, so 1 runs out in 2 seconds. The
    // duration must be above 0.
    _ratio = 1 / duration;
    _timer = 1;
    _particles->Play();
}

void TractorLoadingVisuals::Turn(Vector3 position, float degrees) {
    Node().SetLocalPosition(position);
    // The turn is added to the present rotation, so two calls with 90 degrees make 180; the
    // position is replaced outright.
    Node().SetLocalRotation(Math::AngleAxis(degrees, Math::Up) * Node().LocalRotation());
}

void TractorLoadingVisuals::LateUpdate() {
    if (_timer <= 0) return;
    _timer -= Time::DeltaTime() * _ratio;
    // Put back each frame, so that the marker stays at the pick-up point while the waiter walks
    // on.
    _table->SetPosition(_pickUpPoint);
    // The last step can overshoot, say from 0.01 to -0.02; the clamp makes it end exactly in the
    // hand.
    HoldTakings(Math::Clamp01(_timer));
}

void TractorLoadingVisuals::HoldTakings(float atTable) {
    // The two weights add up to 1: 0.25 at the table leaves 0.75 to the hand.
    _constraint->SetSource(0, {.object = _hostess, .weight = 1 - atTable});
    _constraint->SetSource(1, {.object = _table, .weight = atTable});
}
