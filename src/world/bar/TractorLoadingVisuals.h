#pragma once

#include "economy/transport/LurvanTrainStateMachine.h"
#include "world/train/TrainCartView.h"

class Animator;
class LeveledProps;
class ParentConstraint;
class ParticleSystem;

// Marks where a waiter's amount floats.
class TractorCurrencyLabelPoint : public Component {
    REFLECTED(TractorCurrencyLabelPoint);
};

// A waiter's gait, and the takings on the tray.
class TractorLoadingVisuals : public ATransportLoadingVisuals, public IWaiterView {
    REFLECTED(TractorLoadingVisuals);

    bool OnlyShows() const override { return true; }

    void SetLoadingProgress(float progress, bool unload) override;

    void SetIdle(bool idle) override;
    void SetWalkSpeed(float speed) override;
    void PlayLoading(Vector3 from, float duration) override;
    void Turn(Vector3 position, float degrees) override;

private:
    void Start() override;
    void LateUpdate() override;
    void HoldTakings(float atTable);

    Ref<Animator> _animator;
    Ref<LeveledProps> _progressLevel;
    Ref<ParticleSystem> _particles;
    // Carries the pile between the hand and `_table`, a marker that is held at the place of the pick-up.
    Ref<ParentConstraint> _constraint;
    Ref<SceneObject> _table;

    Ref<SceneObject> _hostess;
    Vector3 _pickUpPoint;
    // From 1 at the table to 0 in the hand.
    float _timer = -1;
    float _ratio = 1;
};
