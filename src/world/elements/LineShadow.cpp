/*
 * Fades a canvas group in when its window has finished showing and out when the window starts to
 * hide. Both directions keep their tween in the same _showHideAnimation, so it holds the latest
 * fade.
 */
#include "world/elements/LineShadow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/window/UIWindow.h"

namespace {
constexpr float ElementHeightOnScreen = 0.7f;
}

DESCRIBE(LineShadow) {
    type.Base<Component>()
        .Field("window", &LineShadow::_window)
        .Field("_canvasGroup", &LineShadow::_canvasGroup)
        .Field("_animationTime", &LineShadow::_animationTime)
        .Field("hideAnimationTime", &LineShadow::_hideAnimationTime)
        .Field("calculatePosition", &LineShadow::_calculatePosition)
        .Field("yOffset", &LineShadow::_yOffset);
}

void LineShadow::Awake() {
    // Nothing is darkened before the window first reports that it is shown.
    _canvasGroup->SetAlpha(0);
    _window->ShowFinishedAction.Subscribe([this] { Show(); }).AddTo(this);
    _window->HideStartedAction.Subscribe([this] { Hide(); }).AddTo(this);
}

void LineShadow::Show() {
    // Worked out anew at each showing, from the safe area as it is then: a height of 1000 and an
    // offset of 20 give y = 0.7 * 1000 + 20 = 720.
    if (_calculatePosition)
        GetComponent<RectTransform>()->SetAnchoredPosition(
            {0, ElementHeightOnScreen * _window->SafeArea().GetRect().height + _yOffset});
    _showHideAnimation = ObjectTweens::Fade(*_canvasGroup, 1, _animationTime).SetEase(Ease::InOutQuad).AsSubscription();
}

void LineShadow::Hide() {
    _showHideAnimation =
        ObjectTweens::Fade(*_canvasGroup, 0, _hideAnimationTime).SetEase(Ease::OutCirc).AsSubscription();
}
