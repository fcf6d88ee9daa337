#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/window/EaseType.h"

class CanvasGroup;
class RectTransform;

enum class UIWindowAnimType { Instant = 0, Move = 2, Scale = 4, Fade = 8 };
DESCRIBE_ENUM(UIWindowAnimType, Instant, Move, Scale, Fade);
FLAG_OPERATORS(UIWindowAnimType);

enum class UIWindowAnimMoveDirection { Center, Left, Right, Top, Bottom };
DESCRIBE_ENUM(UIWindowAnimMoveDirection, Center, Left, Right, Top, Bottom);

// Moves, scales and fades a panel in and out. An animation that interrupts another takes only the time that is left.
// The hide type picks what changes in both directions; the show type only says whether showing is animated.
class PanelAnimator : public Object {
    REFLECTED(PanelAnimator);

    // What is animated, and where it rests.
    struct Panel {
        Ref<RectTransform> rect;
        Ref<CanvasGroup> group;
        Vector2 shownAt;
        std::function<Vector2(UIWindowAnimMoveDirection)> hiddenAt;
    };

    void Show(const Panel& panel, bool animate, std::function<void()> ended);
    void Hide(const Panel& panel, bool animate, std::function<void()> ended);
    // Takes the pose that an animated show starts from.
    void SetRawHide(const Panel& panel);
    void Stop() { _animDisposable.Dispose(); }

    UIWindowAnimType ShowAnimationType() const { return _showAnimType; }
    UIWindowAnimType HideAnimationType() const { return _hideAnimType; }
    UIWindowAnimMoveDirection HideMoveDirection() const { return _hideMoveDirection; }
    bool Changes(UIWindowAnimType property) const { return Enum::HasFlag(_hideAnimType, property); }
    // The share of the full duration that a show or a hide starting now takes.
    float GetPreviousProgress(bool show) const;

private:
    struct Pose {
        Vector2 position;
        Vector2 scale;
        float alpha;
    };

    static Pose CurrentPose(const Panel& panel);
    void Apply(const Panel& panel, const Pose& pose) const;
    void Run(const Panel& panel, Pose from, Pose to, bool show, std::function<void()> ended);

    UIWindowAnimType _showAnimType = UIWindowAnimType::Instant;
    UIWindowAnimType _hideAnimType = UIWindowAnimType::Instant;
    float _showAnimDuration = 0;
    float _hideAnimDuration = 0;
    EaseType _showAnimEase = EaseType::linear;
    EaseType _hideAnimEase = EaseType::linear;
    bool _relativeShow = true;
    bool _relativeHide = true;
    UIWindowAnimMoveDirection _showMoveDirection = UIWindowAnimMoveDirection::Bottom;
    UIWindowAnimMoveDirection _hideMoveDirection = UIWindowAnimMoveDirection::Bottom;

    // How far the last animation got: positive for a show, negative for a hide.
    float _animProgress = 1;
    Subscription _animDisposable;
};

// The way a direction points, as a unit step; zero for Center.
Vector2 StepOf(UIWindowAnimMoveDirection direction);
