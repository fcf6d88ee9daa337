#include "engine/core/Engine.h"
#include "engine/scene/Template.h"
#include "framework/systems/Systems.h"
#include "tools/cheats/Cheats.h"
#include "world/input/CameraSetupGui.h"
#include "world/input/CameraSystem.h"

namespace {

struct OpenedPanel {
    Ref<CameraSetupGui> gui;
};

void OpenPanel() {
    Ref<CameraSetupGui>& gui = Engine::Get<OpenedPanel>().gui;
    if (!gui) gui = Template<CameraSetupGui>("tools/CameraSetupGui").Instantiate();
    gui->Node().SetActive(true);
}

void ResetCamera() {
    GameplayCamera::Setup& setup = GameplayCamera::SharedSetup();
    setup.CameraStateSetupAngleOffset = setup.DefaultCameraAngle;
    setup.CameraStateSetupPositionOffset = {Systems::Get<CameraSystem>()->PrimaryMoveAxis(), 0, 0, 0};
}

}  // namespace

void Cheats::AddCamera(CommandGroup& commands) {
    commands.Add("CameraSetupGuiOpen", [] { OpenPanel(); });
    commands.Add("CameraSetupGuiSetPositionStep",
                 [](float step) { CameraSetupGui::SharedSteps().CameraSetupPositionStep = step; });
    commands.Add("CameraSetupGuiSetAngleStep",
                 [](float step) { CameraSetupGui::SharedSteps().CameraSetupAngleStep = step; });
    commands.Add("CameraSetupGuiResetToDefault", [] { ResetCamera(); });
    commands.Add("CameraSetupGuiLogValues", [] { GameplayCamera::LogCurrentOffsetValues(); });
}
