#pragma once

#include <string_view>

#include "engine/core/rx/Event.h"

// The platform that this build was made for. The build writes its code into a file.
namespace Helvanta::Platform {

enum Code : int {
    MissingPlatformFile = -2,
    Unknown = 0,
    iOS = 1,
    tvOS = 2,
    Android = 3,
    Amazon = 4,
    Windows = 5,
    WSAPlayer = 5,
    macOS = 7,
    WindowsStandalone = 8,
    Linux = 9,
    WebGL = 10,
    SamsungTV = 11,
    Switch = 12,
    DedicatedServer = 13,
};

inline constexpr Code AllPlatforms[] = {iOS,   tvOS,  Amazon,    Android, Windows,        macOS, WindowsStandalone,
                                        Linux, WebGL, SamsungTV, Switch,  DedicatedServer};

// Read once; a missing file is looked for again every time.
int Current();
void ReloadCurrentPlatformFile();
// Raised when a reload finds another code.
const Event<int>& PlatformChanged();

std::string_view GetPlatformName(int code);
inline std::string_view CurrentPlatformName() { return GetPlatformName(Current()); }

}  // namespace Helvanta::Platform
