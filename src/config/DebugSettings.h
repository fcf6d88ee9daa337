#pragma once

#include <optional>

#include "framework/settings/GameSettings.h"

// Switches for development and testing, and what class of device this is.
class DebugSettings : public ASetting {
    REFLECTED(DebugSettings);

    // While on, the game's clock is the device's plus the offset, not the server's. Both are stored.
    bool UseDeviceTime();
    void SetUseDeviceTime(bool use);
    float TimeServerOffsetInSeconds() const;
    void SetTimeServerOffsetInSeconds(float seconds);

    // Whether the mock of the video ads reports success.

    static bool IsLowMemoryDevice();
    static bool IsLowDevice() { return false; }

    bool enableConsoleOnStart = false;
    // The tester panel, which can wipe the save, stays shut unless this or the argument --tester opens it to testers.
    bool enableTesterGUI = false;
    // Whether the simulated store takes purchases.
    bool storeSingedIn = true;
    // Trains stand still unless they are moved by hand.
    bool manualTrainControl = false;
    bool disableToasts = false;
    // The economy ticks by the engine's frame time, not by the game clock.
    bool updateDeltaTime = false;

private:
    std::optional<bool> _useDeviceTime;
};
