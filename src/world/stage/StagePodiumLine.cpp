/*
 * Shows a dance's progress as the fill of a mesh, and swaps mesh and colour together when a boost
 * starts or ends.
 */
#include "world/stage/StagePodiumLine.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"

DESCRIBE(StagePodiumLine) {
    type.Base<Component>()
        .Field("meshRenderer", &StagePodiumLine::_meshRenderer)
        .Field("singleProgressBarModel", &StagePodiumLine::_singleProgressBarModel)
        .Field("doubleProgressBarModel", &StagePodiumLine::_doubleProgressBarModel)
        .Field("normalColor", &StagePodiumLine::_normalColor)
        .Field("boostedColor", &StagePodiumLine::_boostedColor);
}

// Passed on without clamping, so the caller keeps it in the normalised range.
void StagePodiumLine::SetProgress(float normalizedProgress) { _meshRenderer->SetFill(normalizedProgress); }

void StagePodiumLine::ToggleBoostEffect(bool active) {
    _meshRenderer->SetMesh(active ? _doubleProgressBarModel : _singleProgressBarModel);
    _meshRenderer->SetColor(active ? _boostedColor : _normalColor);
}
