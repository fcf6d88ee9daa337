/*
 * Animates a panel between a shown and a hidden pose. Show and Hide stop the running tween, choose
 * the two end poses and pass them to Run, which blends them and notes in _animProgress how far it
 * got. GetPreviousProgress reads that note to shorten an animation that interrupts another.
 */
#include "ui/window/PanelAnimator.h"

#include "engine/core/reflection/Describe.h"
#include "engine/core/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

DESCRIBE(PanelAnimator) {
    type.Field("_showAnimType", &PanelAnimator::_showAnimType)
        .Field("_hideAnimType", &PanelAnimator::_hideAnimType)
        .Field("_showAnimDuration", &PanelAnimator::_showAnimDuration)
        .Field("_hideAnimDuration", &PanelAnimator::_hideAnimDuration)
        .Field("_showAnimEase", &PanelAnimator::_showAnimEase)
        .Field("_hideAnimEase", &PanelAnimator::_hideAnimEase)
        .Field("_relativeShow", &PanelAnimator::_relativeShow)
        .Field("_relativeHide", &PanelAnimator::_relativeHide)
        .Field("_showMoveDirection", &PanelAnimator::_showMoveDirection)
        .Field("_hideMoveDirection", &PanelAnimator::_hideMoveDirection);
}

// Without animation, ended runs before this returns; otherwise it runs when the tween completes.
void PanelAnimator::Show(const Panel& panel, bool animate, std::function<void()> ended) {
    Stop();
    const Pose shown{panel.shownAt, Vector2(1), 1};
    if (!animate || _showAnimType == UIWindowAnimType::Instant) {
        Apply(panel, shown);
        return ended();
    }
    // A relative show starts from the pose the panel has now, so turning an unfinished hide round
    // makes no jump.
    const Pose from = _relativeShow ? CurrentPose(panel) : Pose{panel.hiddenAt(_showMoveDirection), Vector2(0), 0};
    Run(panel, from, shown, true, std::move(ended));
}

void PanelAnimator::Hide(const Panel& panel, bool animate, std::function<void()> ended) {
    Stop();
    const Pose hidden{panel.hiddenAt(_hideMoveDirection), Vector2(0), 0};
    if (!animate || _hideAnimType == UIWindowAnimType::Instant) {
        Apply(panel, hidden);
        return ended();
    }
    Run(panel, _relativeHide ? CurrentPose(panel) : Pose{panel.shownAt, Vector2(1), 1}, hidden, false,
        std::move(ended));
}

void PanelAnimator::SetRawHide(const Panel& panel) {
    // A progress of 1 counts as finished, so the next animation takes its full duration.
    _animProgress = 1;
    Stop();
    Apply(panel, {panel.hiddenAt(_showMoveDirection), Vector2(0), 0});
}

// A show stopped at 0.3 leaves 0.3 visible, so a hide takes 0.3 of its duration. A hide stopped at
// -0.3 leaves 0.7 visible, so a show takes 1 - 0.7 = 0.3.
float PanelAnimator::GetPreviousProgress(bool show) const {
    if (std::abs(_animProgress) == 1) return 1;
    const float visible = _animProgress > 0 ? _animProgress : 1 + _animProgress;
    return Math::Clamp01(show ? 1 - visible : visible);
}

PanelAnimator::Pose PanelAnimator::CurrentPose(const Panel& panel) {
    return {panel.rect->AnchoredPosition(), panel.rect->Node().LocalScale(), panel.group ? panel.group->Alpha() : 1};
}

void PanelAnimator::Apply(const Panel& panel, const Pose& pose) const {
    if (Changes(UIWindowAnimType::Move)) panel.rect->SetAnchoredPosition(pose.position);
    if (Changes(UIWindowAnimType::Scale)) panel.rect->Node().SetLocalScale({pose.scale, 1});
    if (Changes(UIWindowAnimType::Fade) && panel.group) {
        panel.group->SetAlpha(pose.alpha);
        // UIWindow switches the group off after a faded hide, so a new pose has to switch it on
        // again.
        panel.group->SetEnabled(true);
    }
}

void PanelAnimator::Run(const Panel& panel, Pose from, Pose to, bool show, std::function<void()> ended) {
    // Has to be read before the first step overwrites _animProgress.
    const float seconds = (show ? _showAnimDuration : _hideAnimDuration) * GetPreviousProgress(show);
    // Captures panel and poses by value, since the tween outlives this call and its arguments.
    const auto step = [=, this](float t) {
        _animProgress = show ? t : -t;
        Apply(panel, {Math::Lerp(from.position, to.position, t), Math::Lerp(from.scale, to.scale, t),
                      Math::Lerp(from.alpha, to.alpha, t)});
    };
    _animDisposable = Tweens::Progress(*this, seconds, step)
                          .LinkTo(*panel.rect)
                          .SetEase(CurveOf(show ? _showAnimEase : _hideAnimEase))
                          .OnComplete(std::move(ended))
                          .AsSubscription();
}

// Meant to be multiplied by a size, axis by axis: Left times {200, 100} gives {-200, 0}.
Vector2 StepOf(UIWindowAnimMoveDirection direction) {
    switch (direction) {
        case UIWindowAnimMoveDirection::Center: return {};
        case UIWindowAnimMoveDirection::Left: return {-1, 0};
        case UIWindowAnimMoveDirection::Right: return {1, 0};
        case UIWindowAnimMoveDirection::Top: return {0, 1};
        case UIWindowAnimMoveDirection::Bottom: return {0, -1};
    }
    // Reached only by a value outside the enum.
    throw std::out_of_range("direction");
}
