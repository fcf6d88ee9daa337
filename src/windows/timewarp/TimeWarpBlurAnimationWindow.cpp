/*
 * Plays a time warp over a blurred screenshot: the picture fades in, zooms while the clock hands
 * turn, and fades out. StartAnimation takes the screenshot and runs the tweens; RemoveListeners
 * stops them, puts zoom and hands back to the start, and disposes the action it was given.
 */
#include "windows/timewarp/TimeWarpBlurAnimationWindow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

constexpr int DefaultResolution = 512;
constexpr float HoursSkipped = 6;

}  // namespace

DESCRIBE(TimeWarpBlurAnimationWindow) {
    type.Base<UIWindow>()
        .Field("backgroundImage", &TimeWarpBlurAnimationWindow::_backgroundImage)
        .Field("minuteHand", &TimeWarpBlurAnimationWindow::_minuteHand)
        .Field("hourHand", &TimeWarpBlurAnimationWindow::_hourHand)
        .Field("endZoom", &TimeWarpBlurAnimationWindow::_endZoom);
}

void TimeWarpBlurAnimationWindow::StartAnimation(float fadeTime, float animationTime,
                                                 std::shared_ptr<DisposableAction> disposeAction,
                                                 int screenShotResolution) {
    _timeWarpAction = std::move(disposeAction);

    std::vector<Camera*> cameras;
    if (Camera* main = Camera::Main()) cameras.push_back(main);
    _screenshot.SetOutputSize(screenShotResolution < 1 ? DefaultResolution : screenShotResolution);
    _screenshot.CaptureBlurScreenshot(cameras);
    _backgroundImage->SetTexture(_screenshot.OutputTexture());

    CanvasGroup& picture = *_backgroundImage->GetComponentInParent<CanvasGroup>();
    // Starts unseen, for the first tween to fade it in.
    picture.SetAlpha(0);
    const auto warp = [this](float progress) { SetProgress(progress); };
    // Kept as a subscription so that RemoveListeners can stop it midway. With a fade of 0.15 and
    // an animation of 2 the three parts take 2.3 in all.
    _animation = Tweens::Sequence(*this)
                     .Append(ObjectTweens::Fade(picture, 1, fadeTime).SetEase(Ease::Linear))
                     .Append(Tweens::Progress(*this, animationTime, warp).SetEase(Ease::InQuad))
                     .Append(ObjectTweens::Fade(picture, 0, fadeTime).SetEase(Ease::Linear))
                     .AsSubscription();
}

void TimeWarpBlurAnimationWindow::RemoveListeners() {
    _animation.Dispose();
    SetProgress(0);
    // The member is emptied before Dispose, so a second call finds null and does not dispose the
    // action again.
    if (const auto action = std::exchange(_timeWarpAction, nullptr)) action->Dispose();
}

void TimeWarpBlurAnimationWindow::SetProgress(float progress) {
    _progress = progress;
    _backgroundImage->Node().SetLocalScale(Vector3(Math::Lerp(1.0f, _endZoom, progress)));
    // At progress 0.25 the clock has gone 6 * 0.25 = 1.5 hours: the minute hand is at -540 degrees
    // and the hour hand at -45.
    _minuteHand->SetLocalEulerAngles({0, 0, -360 * HoursSkipped * progress});
    _hourHand->SetLocalEulerAngles({0, 0, -30 * HoursSkipped * progress});
}
