#pragma once

#include "backend/plugins/EditorDeviceInfo.h"

// The device as the plug-ins describe it: its name, the family of its system, and that system's version.
class ZyvikDeviceInfo : public EditorDeviceInfo {
public:
    // One of "Other", "MacOSX", "Windows", "Linux".
    std::string GetPlatformType() const override;
};
