#pragma once

#include "backend/plugins/IDeviceInfoFacade.h"

// The desktop machine that the game runs on.
class EditorDeviceInfo : public IDeviceInfoFacade {
public:
    std::string GetDeviceName() const override;
    std::string GetPlatformType() const override;
    // The first dotted number in the system's description, or all of that if it has none.
    std::string GetPlatformVersion() const override;
};
