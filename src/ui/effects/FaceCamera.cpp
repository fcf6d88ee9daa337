/*
 * Turns the object each frame by the camera that was the main one at Start; if there was none, it
 * is left alone.
 */
#include "ui/effects/FaceCamera.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"

DESCRIBE(FaceCamera) { type.Base<Component>().Field("ScreenUp", &FaceCamera::ScreenUp); }

void FaceCamera::Start() {
    if (const Camera* camera = Camera::Main()) _cameraTransform = &camera->Node();
}

void FaceCamera::Update() {
    if (!_cameraTransform) return;
    if (ScreenUp) {
        // Copying the rotation ignores where the camera stands.
        Node().SetRotation(_cameraTransform->Rotation());
    } else {
        Node().LookAt(_cameraTransform->Position());
    }
}
