#pragma once

#include "engine/core/reflection/Enum.h"

// Free play, or stepping from line to line while the line window is open.
enum class InputMode { None, SimulationMode, AssemblyLineMode };
DESCRIBE_ENUM(InputMode, None, SimulationMode, AssemblyLineMode);

enum class InputType { Mouse = 1, Touch = 2, Gamepad = 4, Keyboard = 8 };

// A way for the player to act on the world.
class IInputDevice {
public:
    virtual ~IInputDevice() = default;

    virtual void SetupInput() = 0;
    virtual void UpdateInput() = 0;
    virtual void ResetInput() = 0;
    virtual void SetInputMode(InputMode mode) = 0;
};
