#pragma once

#include <memory>

#include "framework/values/DisposableAction.h"
#include "ui/effects/BlurScreenshot.h"
#include "ui/window/UIWindow.h"

class Image;

// Covers the screen with a blurred picture of the world that rushes past while time is skipped.
// Its opener closes it, and that disposes the action.
class TimeWarpBlurAnimationWindow : public UIWindow {
    REFLECTED(TimeWarpBlurAnimationWindow);

    void StartAnimation(float fadeTime, float animationTime, std::shared_ptr<DisposableAction> disposeAction,
                        int screenShotResolution);
    float Progress() const { return _progress; }

private:
    void RemoveListeners() override;
    void SetProgress(float progress);

    Ref<Image> _backgroundImage;
    // The hands of the clock in front of the picture.
    Ref<SceneObject> _minuteHand;
    Ref<SceneObject> _hourHand;
    float _endZoom = 1.5f;

    BlurScreenshot _screenshot;
    float _progress = 0;
    std::shared_ptr<DisposableAction> _timeWarpAction;
    Subscription _animation;
};
