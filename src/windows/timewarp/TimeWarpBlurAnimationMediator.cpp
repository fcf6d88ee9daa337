/*
 * Starts the blur animation with the timings, action and resolution from its data.
 */
#include "windows/timewarp/TimeWarpBlurAnimationMediator.h"

void TimeWarpBlurAnimationMediator::SetMediatorData() {
    _typedView->StartAnimation(_data->FadeTime, _data->AnimationTime, _data->TimeWarpAction,
                               _data->ScreenShotResolution);
}
