#pragma once

#include "engine/core/Math.h"
#include "engine/core/reflection/Enum.h"

// The horizontal axis along which a company's world is laid out.
enum class MoveAxis : int { X, Z };
DESCRIBE_ENUM(MoveAxis, X, Z);

// A world position in terms of the moving axis, so that layout code is written once for both axes.
class GameAxisVector {
public:
    GameAxisVector() = default;
    GameAxisVector(MoveAxis axis, float primary, float height, float secondary)
        : PrimaryAxis(primary), SecondaryAxis(secondary), Height(height), _primaryMoveAxis(axis) {}
    GameAxisVector(Vector3 world, MoveAxis axis)
        : GameAxisVector(axis, axis == MoveAxis::X ? world.x : world.z, world.y,
                         axis == MoveAxis::X ? world.z : world.x) {}

    Vector3 Vector() const {
        return _primaryMoveAxis == MoveAxis::X ? Vector3(PrimaryAxis, Height, SecondaryAxis)
                                               : Vector3(SecondaryAxis, Height, PrimaryAxis);
    }

    float PrimaryAxis = 0;
    float SecondaryAxis = 0;
    float Height = 0;

private:
    MoveAxis _primaryMoveAxis = MoveAxis::X;
};
