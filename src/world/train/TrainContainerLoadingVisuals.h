#pragma once

#include "engine/render/Material.h"
#include "world/train/TrainCartView.h"

class MeshRenderer;

// A car's container, which fills and empties. Without a renderer it does nothing.
class TrainContainerLoadingVisuals : public ATransportLoadingVisuals {
    REFLECTED(TrainContainerLoadingVisuals);

    void SetContainerLoading(bool isLoading, bool unload) override;
    void SetLoadingProgress(float progress, bool unload) override;
    void SetContainerActive(bool active) override;

private:
    Ref<MeshRenderer> _containerRenderer;
    Material _containerFillMaterialLoad, _containerFillMaterialUnload, _containerDefaultMaterial;
};
