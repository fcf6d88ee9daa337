#include "world/figures/StageDancerView.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"
#include "world/figures/StageDancerAnimator.h"

DESCRIBE(StageDancerView) {
    type.Base<BiomeComponent>()
        .Field("animator", &StageDancerView::_animator)
        .Field("meshRenderer", &StageDancerView::_meshRenderer);
}

void StageDancerView::PlayAnimation(bool shouldDance) {
    FindParts();
    shouldDance ? _animator->PlayNextClip() : _animator->PlayIdle();
}

void StageDancerView::SetOutline(bool isOn) {
    FindParts();
    _meshRenderer->SetOutline(isOn);
}

// Not left to Awake: the dancer of a locked stage is told what to do while still hidden.
void StageDancerView::FindParts() {
    if (!_animator) _animator = GetComponentInChildren<StageDancerAnimator>(true);
    if (!_meshRenderer) _meshRenderer = GetComponentInChildren<MeshRenderer>(true);
}
