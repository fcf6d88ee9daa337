/*
 * Gives scene objects two ways to the camera: looking up its system, and moving the main camera
 * directly.
 */
#include "world/input/CameraScripts.h"

#include "engine/core/reflection/Describe.h"
#include "framework/systems/Systems.h"
#include "world/input/CameraSystem.h"

DESCRIBE(CameraSystemIndirectControlScript) { type.Base<Component>(); }

Ref<CameraSystem> CameraSystemIndirectControlScript::GetCameraSystem() const { return Systems::Find<CameraSystem>(); }

DESCRIBE(CameraSnapToTransformScript) { type.Base<Component>(); }

void CameraSnapToTransformScript::SnapCamera(float z) {
    // Takes x and y from this mark and z from the caller; without a main camera nothing happens.
    if (const Camera* camera = Camera::Main()) camera->Node().SetPosition({Vector2(Node().Position()), z});
}
