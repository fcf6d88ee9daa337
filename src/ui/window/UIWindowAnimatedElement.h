#pragma once

#include <optional>

#include "engine/core/rx/Event.h"
#include "engine/ui/UiComponent.h"
#include "ui/window/PanelAnimator.h"
#include "ui/window/UILayerEnum.h"

// A panel inside a window that slides, scales or fades in and out by itself. It hides one of its own sizes away.
class UIWindowAnimatedElement : public UiComponent {
    REFLECTED(UIWindowAnimatedElement);

    UIAnimStatus AnimationStatus() const { return _animationStatus; }
    void Show(bool animate = true);
    void Hide(bool animate = true, std::function<void()> hideEndAction = {});
    void TriggerClose() { CloseAction(); }

    Event<> CloseAction;
    Event<> ShowFinishedAction;
    Event<> HideFinishedAction;

protected:
    virtual void OnShowAnimationStartHandler();
    virtual void OnShowAnimationEndHandler();
    virtual void OnHideAnimationStartHandler();
    virtual void OnHideAnimationEndHandler();

private:
    void CatchPointer(bool catches);
    PanelAnimator::Panel AnimatedPanel();

    PanelAnimator _animation;
    UIAnimStatus _animationStatus = UIAnimStatus::Shown;
    // Where it rests when shown; known from the first show or hide.
    std::optional<Vector2> _initPosition;
};
