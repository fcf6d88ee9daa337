#pragma once

#include <memory>

#include "ui/binding/Mediator.h"
#include "windows/ads/PlaceholderAdWindow.h"

class MediationPlayback;

struct PlaceholderAdWindowData : MediatorData {
    std::shared_ptr<MediationPlayback> Playback;
};

// Keeps the window in step with the ad that the mediation plays, and tells the ad of the player's taps.
class PlaceholderAdWindowMediator : public Mediator<PlaceholderAdWindowData, PlaceholderAdWindow> {
    void AddListeners() override;
    void SetMediatorData() override;
};
