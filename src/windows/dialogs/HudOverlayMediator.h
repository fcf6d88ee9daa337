/*
 * Hands the overlay's name and the choice to block raycasts to the view when the window gets its
 * data.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/dialogs/HudOverlayView.h"

struct HudOverlayMediatorData : MediatorData {
    std::string OverlayName;
    bool BlockRaycast = false;
};

class HudOverlayMediator : public Mediator<HudOverlayMediatorData, HudOverlayView> {
    void SetMediatorData() override { _typedView->SetOverlay(_data->OverlayName, _data->BlockRaycast); }
};
