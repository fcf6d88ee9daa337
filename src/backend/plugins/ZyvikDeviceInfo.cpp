#include "backend/plugins/ZyvikDeviceInfo.h"

std::string ZyvikDeviceInfo::GetPlatformType() const {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "MacOSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Other";
#endif
}
