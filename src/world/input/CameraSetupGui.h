#pragma once

#include "engine/scene/Component.h"

// A tester's panel for trying out other camera placements. Each of its buttons is named after what it does.
class CameraSetupGui : public Component {
    REFLECTED(CameraSetupGui);

    struct Steps {
        float CameraSetupPositionStep = 10;
        float CameraSetupAngleStep = 5;
    };
    static Steps& SharedSteps();

    // Each logs the offsets it arrives at.
    static void MoveUp() { Move(0, 1); }
    static void MoveDown() { Move(0, -1); }
    static void MoveLeft() { Move(-1, 0); }
    static void MoveRight() { Move(1, 0); }
    static void RotateUp() { Rotate(0, -1); }
    static void RotateDown() { Rotate(0, 1); }
    static void RotateLeft() { Rotate(-1, 0); }
    static void RotateRight() { Rotate(1, 0); }
    void CloseWindow();

private:
    void Awake() override;
    static void Move(float right, float up);
    static void Rotate(float right, float down);
};
