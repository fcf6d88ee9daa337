#include "ui/window/UIWindowAnimatedElement.h"

#include "engine/core/reflection/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(UIWindowAnimatedElement) {
    type.Base<UiComponent>()
        .Field("_animation", &UIWindowAnimatedElement::_animation)
        .Field("_animationStatus", &UIWindowAnimatedElement::_animationStatus);
}

void UIWindowAnimatedElement::Show(bool animate) {
    if (_animationStatus == UIAnimStatus::Shown || _animationStatus == UIAnimStatus::Showing) return;
    const PanelAnimator::Panel panel = AnimatedPanel();
    OnShowAnimationStartHandler();
    _animation.Show(panel, animate, [this] { OnShowAnimationEndHandler(); });
}

void UIWindowAnimatedElement::Hide(bool animate, std::function<void()> hideEndAction) {
    if (_animationStatus == UIAnimStatus::Hidden || _animationStatus == UIAnimStatus::Hiding) return;
    const PanelAnimator::Panel panel = AnimatedPanel();
    OnHideAnimationStartHandler();
    _animation.Hide(panel, animate, [this, hideEndAction = std::move(hideEndAction)] {
        OnHideAnimationEndHandler();
        if (hideEndAction) hideEndAction();
    });
}

void UIWindowAnimatedElement::OnShowAnimationStartHandler() {
    _animationStatus = UIAnimStatus::Showing;
    CatchPointer(true);
}
// From the moment it starts to go, a tap passes through it: slid away by its own height, a panel that the safe area's
// margins had raised still lies in part on the screen, faded out, and its buttons would answer taps that the player
// aims at what is shown there.
void UIWindowAnimatedElement::OnHideAnimationStartHandler() {
    _animationStatus = UIAnimStatus::Hiding;
    CatchPointer(false);
}

void UIWindowAnimatedElement::OnShowAnimationEndHandler() {
    _animationStatus = UIAnimStatus::Shown;
    ShowFinishedAction();
}

// The alpha group stays on: with no canvas of its own to switch off, it is what keeps a faded panel out of sight.
void UIWindowAnimatedElement::OnHideAnimationEndHandler() {
    _animationStatus = UIAnimStatus::Hidden;
    HideFinishedAction();
}

void UIWindowAnimatedElement::CatchPointer(bool catches) {
    if (const Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(catches);
}

PanelAnimator::Panel UIWindowAnimatedElement::AnimatedPanel() {
    RectTransform& rect = GetRectTransform();
    const Vector2 size = rect.Size();
    if (!_initPosition) {
        const bool hidden = _animationStatus == UIAnimStatus::Hidden;
        _initPosition =
            rect.AnchoredPosition() - (hidden ? 0.5f * size * StepOf(_animation.HideMoveDirection()) : Vector2());
    }
    return {&rect, GetComponent<CanvasGroup>(), *_initPosition,
            [shownAt = *_initPosition, size](UIWindowAnimMoveDirection direction) {
                return shownAt + size * StepOf(direction);
            }};
}
