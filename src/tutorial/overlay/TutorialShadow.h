#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"

class CanvasGroup;
class RectTransform;

// The spotlight: darkens the club but for a hole that follows one thing in it.
class TutorialShadow : public Component {
    REFLECTED(TutorialShadow);

    struct ShowTutorialShadowEvent {
        Ref<SceneObject> focusObject;
        // Lets the stage, bar or vault that the object belongs to say where the hole goes, and how large it is.
        bool lookForTarget = false;
    };
    struct HideTutorialShadowEvent {};

private:
    void Awake() override;
    void LateUpdate() override;
    void Show(const Ref<SceneObject>& focus, bool lookForTarget);
    void Hide();

    // Also shows whenever the camera is locked onto something; and then, if it overrides, cannot be hidden.
    bool _showOnCameraFocus = true;
    bool _cameraFocusOverrideTutorial = false;
    Ref<CanvasGroup> _canvasGroup;
    float _fadeTime = 0.3f;
    Ref<RectTransform> _shadow;

    Ref<SceneObject> _target;
    bool _tutorialLock = false;
    Subscription _fade;
};
