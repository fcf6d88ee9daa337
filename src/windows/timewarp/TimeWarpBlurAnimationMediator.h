/*
 * Binds the blur animation window to the data of one time warp.
 */
#pragma once

#include "ui/binding/Mediator.h"
#include "windows/timewarp/TimeWarpBlurAnimationWindow.h"

struct TimeWarpBlurAnimationData : MediatorData {
    // Shared with the window, which disposes it on removing its listeners.
    std::shared_ptr<DisposableAction> TimeWarpAction;
    float AnimationTime = 2;
    float FadeTime = 0.15f;
    // The height of the blurred picture; 0 for the default.
    int ScreenShotResolution = 0;
};

class TimeWarpBlurAnimationMediator : public Mediator<TimeWarpBlurAnimationData, TimeWarpBlurAnimationWindow> {
public:
    using Data = TimeWarpBlurAnimationData;

private:
    void SetMediatorData() override;
};
