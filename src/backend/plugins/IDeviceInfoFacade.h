#pragma once

#include <string>

// What support and analytics are told about the device.
class IDeviceInfoFacade {
public:
    virtual ~IDeviceInfoFacade() = default;

    virtual std::string GetDeviceName() const = 0;
    virtual std::string GetPlatformType() const = 0;
    virtual std::string GetPlatformVersion() const = 0;
};
