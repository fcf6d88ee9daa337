#pragma once

#include "world/biome/BiomeComponent.h"

class MeshRenderer;
class StageDancerAnimator;

// The manager of a stage, who dances on it. An outline tells the player that they wait for a tap.
class StageDancerView : public BiomeComponent {
    REFLECTED(StageDancerView);

    void PlayAnimation(bool shouldDance);
    void SetOutline(bool isOn);

private:
    void FindParts();

    // Looked for below this object when the template names none.
    Ref<StageDancerAnimator> _animator;
    Ref<MeshRenderer> _meshRenderer;
};
