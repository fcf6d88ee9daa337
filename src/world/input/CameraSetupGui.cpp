/*
 * Lets a panel's buttons change the offsets that GameplayCamera shares. Awake ties the buttons to
 * Move and Rotate, which add one step per press to the shared setup, so repeated presses add up.
 */
#include "world/input/CameraSetupGui.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/ui/controls/Button.h"
#include "world/input/GameplayCamera.h"

DESCRIBE(CameraSetupGui) { type.Base<Component>(); }

CameraSetupGui::Steps& CameraSetupGui::SharedSteps() { return Engine::Get<Steps>(); }

void CameraSetupGui::Awake() {
    // The name must be that of a descendant with a Button, since both lookups are dereferenced at
    // once. AddTo ties the subscription to this component.
    const auto bind = [this](const char* name, auto action) {
        Node().FindDescendant(name)->GetComponent<Button>()->OnClick().Subscribe([action] { action(); }).AddTo(*this);
    };
    bind("MoveUp", &MoveUp);
    bind("MoveDown", &MoveDown);
    bind("MoveLeft", &MoveLeft);
    bind("MoveRight", &MoveRight);
    bind("RotateUp", &RotateUp);
    bind("RotateDown", &RotateDown);
    bind("RotateLeft", &RotateLeft);
    bind("RotateRight", &RotateRight);
    bind("CloseWindow", [this] { CloseWindow(); });
}

void CameraSetupGui::CloseWindow() {
    Node().SetActive(false);
    GameplayCamera::LogCurrentOffsetValues();
}

void CameraSetupGui::Move(float right, float up) {
    GameAxisVector& offset = GameplayCamera::SharedSetup().CameraStateSetupPositionOffset;
    offset.SecondaryAxis += right * SharedSteps().CameraSetupPositionStep;
    offset.Height += up * SharedSteps().CameraSetupPositionStep;
    GameplayCamera::LogCurrentOffsetValues();
}

// The first component turns the view up or down, so down comes before right: RotateUp passes -1
// and takes 5 off it at the initial step.
void CameraSetupGui::Rotate(float right, float down) {
    GameplayCamera::SharedSetup().CameraStateSetupAngleOffset +=
        Vector3(down, right, 0) * SharedSteps().CameraSetupAngleStep;
    GameplayCamera::LogCurrentOffsetValues();
}
