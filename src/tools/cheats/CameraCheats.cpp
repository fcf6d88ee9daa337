/*
 * Adds the console commands for tuning the gameplay camera: one opens the setup panel, two set its
 * steps, one restores the defaults and one logs the current offsets. The steps and the setup are
 * shared objects, so they can be changed without the panel being open.
 */
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/MarrokCheatsScript.h"
#include "world/input/CameraSetupGui.h"
#include "world/input/CameraSystem.h"

namespace {

// The panel that is there already, hidden or not, comes back; otherwise a new one.
void OpenPanel() {
    Ref<CameraSetupGui> gui = Scene::FindFirst<CameraSetupGui>(true);
    if (!gui) gui = Template<CameraSetupGui>("tools/CameraSetupGui").Instantiate();
    gui->Node().SetActive(true);
}

void ResetCamera() {
    GameplayCamera::Setup& setup = GameplayCamera::SharedSetup();
    setup.CameraStateSetupAngleOffset = setup.DefaultCameraAngle;
    // Only the first component is taken from the camera system; the other three go back to zero.
    setup.CameraStateSetupPositionOffset = {Systems::Get<CameraSystem>()->PrimaryMoveAxis(), 0, 0, 0};
}

}  // namespace

DESCRIBE(MarrokCheatsScript) { type.Base<CheatsScriptBase>(); }

// Called by CheatsScriptBase each time the cheats are registered, with a group it has just
// emptied.
void MarrokCheatsScript::AddCommands(CommandGroup& commands) {
    commands.Add("CameraSetupGuiOpen", [] { OpenPanel(); });
    commands.Add("CameraSetupGuiSetPositionStep",
                 [](float step) { CameraSetupGui::SharedSteps().CameraSetupPositionStep = step; });
    commands.Add("CameraSetupGuiSetAngleStep",
                 [](float step) { CameraSetupGui::SharedSteps().CameraSetupAngleStep = step; });
    commands.Add("CameraSetupGuiResetToDefault", [] { ResetCamera(); });
    commands.Add("CameraSetupGuiLogValues", [] { GameplayCamera::LogCurrentOffsetValues(); });
}
