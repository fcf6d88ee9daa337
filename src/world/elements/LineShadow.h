#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;
class UIWindow;

// Darkens the world round an element once its window has opened, until that begins to close.
class LineShadow : public Component {
    REFLECTED(LineShadow);

private:
    void Awake() override;
    void Show();
    void Hide();

    Ref<UIWindow> _window;
    Ref<CanvasGroup> _canvasGroup;
    float _animationTime = 0.25f;
    float _hideAnimationTime = 0.25f;
    // Whether it goes to where the camera holds the element.
    bool _calculatePosition = false;
    float _yOffset = 0;

    Subscription _showHideAnimation;
};
