/*
 * Shows a container's load by swapping the material of one renderer and setting its fill.
 * SetContainerLoading picks the material, and SetLoadingProgress then moves the fill.
 */
#include "world/train/TrainContainerLoadingVisuals.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/MeshRenderer.h"

DESCRIBE(TrainContainerLoadingVisuals) {
    using Self = TrainContainerLoadingVisuals;
    type.Base<ATransportLoadingVisuals>()
        .Field("containerRendeder", &Self::_containerRenderer)
        .Field("containerFillMaterialLoad", &Self::_containerFillMaterialLoad)
        .Field("containerFillMaterialUnload", &Self::_containerFillMaterialUnload)
        .Field("containerDefaultMaterial", &Self::_containerDefaultMaterial);
}

// `unload` matters only while `isLoading` is true; otherwise the default material is used.
void TrainContainerLoadingVisuals::SetContainerLoading(bool isLoading, bool unload) {
    if (!_containerRenderer) return;
    _containerRenderer->SetMaterial(!isLoading ? _containerDefaultMaterial
                                    : unload   ? _containerFillMaterialUnload
                                               : _containerFillMaterialLoad);
}

// The direction is ignored here, because the material already tells filling from emptying.
void TrainContainerLoadingVisuals::SetLoadingProgress(float progress, bool) {
    if (_containerRenderer) _containerRenderer->SetFill(progress);
}

// Switches the renderer's node, not this component's own.
void TrainContainerLoadingVisuals::SetContainerActive(bool active) {
    if (_containerRenderer) _containerRenderer->Node().SetActive(active);
}
