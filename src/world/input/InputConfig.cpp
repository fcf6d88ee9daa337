/*
 * Registers the input settings with reflection under their member names, and can take the default
 * camera position from the scene's main camera.
 */
#include "world/input/InputConfig.h"

#include "engine/core/reflection/Describe.h"
#include "engine/render/Camera.h"

// Each entry ties a name to a member pointer. The two are written separately, so renaming a member
// leaves its string as it was, and whatever looks the field up by name depends on that string. A
// new setting needs its own entry here to be known to reflection.
DESCRIBE(InputConfig) {
    type.Base<ASetting>()
        .Field("DefaultCameraPosition", &InputConfig::DefaultCameraPosition)
        .Field("fovCalculationsType", &InputConfig::fovCalculationsType)
        .Field("MaxFOV", &InputConfig::MaxFOV)
        .Field("MinFOV", &InputConfig::MinFOV)
        .Field("DefaultFOV", &InputConfig::DefaultFOV)
        .Field("AssemblyZoomFOV", &InputConfig::AssemblyZoomFOV)
        .Field("FovPerWheelStep", &InputConfig::FovPerWheelStep)
        .Field("CalculateNearBounds", &InputConfig::CalculateNearBounds)
        .Field("CameraNearBound", &InputConfig::CameraNearBound)
        .Field("CameraBoundX", &InputConfig::CameraBoundX)
        .Field("PrimaryMoveAxis", &InputConfig::PrimaryMoveAxis)
        .Field("InvertAxis", &InputConfig::InvertAxis)
        .Field("FactorySwitchScreenWidth", &InputConfig::FactorySwitchScreenWidth)
        .Field("LineSwitchGameUnits", &InputConfig::LineSwitchGameUnits)
        .Field("QuickSwipeMaxTime", &InputConfig::QuickSwipeMaxTime)
        .Field("DeadZoneInCm", &InputConfig::DeadZoneInCm)
        .Field("MaxMoveOffsetInCm", &InputConfig::MaxMoveOffsetInCm)
        .Field("LineSwipeVerticalToHorizontalRatio", &InputConfig::LineSwipeVerticalToHorizontalRatio);
}

void InputConfig::SetDefaultPosFromSceneCamera() {
    // Without a main camera the position keeps its present value. What is copied is the world
    // position, without the angle.
    if (const Camera* camera = Camera::Main()) DefaultCameraPosition = camera->Node().Position();
}
