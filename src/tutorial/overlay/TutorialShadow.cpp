/*
 * Fades a dark overlay in and out on request, and moves it in every frame to the screen point of
 * its current target. Requests come from the show and hide events and, if so configured, from the
 * camera being locked and unlocked. Both routes end in Show and Hide, which share the target and
 * the one held fade.
 */
#include "tutorial/overlay/TutorialShadow.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/EventsManager.h"
#include "world/elements/ElementContracts.h"
#include "world/input/CameraSystem.h"

DESCRIBE(TutorialShadow) {
    type.Base<Component>()
        .Field("showOnCameraFocus", &TutorialShadow::_showOnCameraFocus)
        .Field("cameraFocusOverrideTutorial", &TutorialShadow::_cameraFocusOverrideTutorial)
        .Field("canvasGroup", &TutorialShadow::_canvasGroup)
        .Field("fadeTime", &TutorialShadow::_fadeTime)
        .Field("shadow", &TutorialShadow::_shadow);
}

void TutorialShadow::Awake() {
    _canvasGroup->SetAlpha(0);
    _shadow->Node().SetActive(false);
    Keep(EventsManager::AddListener<ShowTutorialShadowEvent>(
        [this](const ShowTutorialShadowEvent& event) { Show(event.focusObject, event.lookForTarget); }));
    // While a camera lock holds _tutorialLock, a hide request is dropped, not postponed; the
    // unlock event does the hiding then.
    Keep(EventsManager::AddListener<HideTutorialShadowEvent>([this] {
        if (!_tutorialLock) Hide();
    }));
    if (!_showOnCameraFocus) return;

    using Lock = CameraSystem::CameraTransformLockEvent;
    Keep(EventsManager::AddListener<Lock>([this](const Lock& event) {
        _tutorialLock = _cameraFocusOverrideTutorial;
        Show(event.lockTransform, true);
    }));
    Keep(EventsManager::AddListener<CameraSystem::CameraTransformUnlockEvent>([this] {
        _tutorialLock = false;
        Hide();
    }));
}

void TutorialShadow::LateUpdate() {
    // Hide clears the target, so the overlay stays where it was while it fades out.
    if (const Camera* camera = Camera::Main(); camera && _target)
        _shadow->Node().SetPosition({Vector2(camera->WorldToScreenPoint(_target->Position())), 0});
}

void TutorialShadow::Show(const Ref<SceneObject>& focus, bool lookForTarget) {
    if (!focus) return;
    _target = focus;
    // Without such an owner among the parents, or when not asked to look, the overlay follows the
    // focus itself and keeps the size it had.
    if (const auto owner = focus->GetComponentInParent<ITutorialShadowTarget>(); owner && lookForTarget) {
        _target = owner->GetTutorialShadowTarget().Target;
        _shadow->SetSizeDelta(owner->GetTutorialShadowTarget().Size);
    }
    _shadow->Node().SetActive(true);
    _fade = ObjectTweens::Fade(*_canvasGroup, 1, _fadeTime).AsSubscription();
}

void TutorialShadow::Hide() {
    _target = nullptr;
    // The node stays active until the fade has ended, or the fade-out would not be seen.
    _fade = ObjectTweens::Fade(*_canvasGroup, 0, _fadeTime)
                .OnComplete([this] { _shadow->Node().SetActive(false); })
                .AsSubscription();
}
