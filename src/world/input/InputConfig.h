#pragma once

#include "framework/settings/ASetting.h"
#include "framework/values/GameAxisVector.h"

// Scaled limits follow the screen's shape, so that a slim phone sees as much of a club's width as any other.
enum class FovCalculationsType { Linear, Scaled };
DESCRIBE_ENUM(FovCalculationsType, Linear, Scaled);

// How the camera looks at the world and how gestures are told apart. Fields of view are in degrees.
class InputConfig : public ASetting {
    REFLECTED(InputConfig);

    void SetDefaultPosFromSceneCamera();

    Vector3 DefaultCameraPosition;
    FovCalculationsType fovCalculationsType = FovCalculationsType::Scaled;
    float MaxFOV = 20;
    float MinFOV = 10;
    float DefaultFOV = 13;
    // While the camera is locked onto an element.
    float AssemblyZoomFOV = 7;
    float FovPerWheelStep = 1;

    // Takes the near bound from the screen's shape instead of CameraNearBound.
    bool CalculateNearBounds = false;
    float CameraNearBound = -100;
    // Half the sideways range at the narrowest field of view.
    float CameraBoundX = 0;
    MoveAxis PrimaryMoveAxis = MoveAxis::X;
    bool InvertAxis = false;

    // How far a slow swipe must go to switch site (a share of the screen's width) or line (world units).
    float FactorySwitchScreenWidth = 0.5f;
    float LineSwitchGameUnits = 50;
    float QuickSwipeMaxTime = 0.5f;
    // A drag gets its direction while it is between these two distances from its start.
    float DeadZoneInCm = 0.3f;
    float MaxMoveOffsetInCm = 2;
    float LineSwipeVerticalToHorizontalRatio = 5;
};
