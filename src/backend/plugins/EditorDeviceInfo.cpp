#include "backend/plugins/EditorDeviceInfo.h"

#include <sys/utsname.h>

#include <regex>

namespace {
utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}
}  // namespace

std::string EditorDeviceInfo::GetDeviceName() const { return SystemNames().nodename; }
std::string EditorDeviceInfo::GetPlatformType() const { return SystemNames().sysname; }

std::string EditorDeviceInfo::GetPlatformVersion() const {
    const std::string description = GetPlatformType() + " " + SystemNames().release;
    std::smatch number;
    return std::regex_search(description, number, std::regex(R"(\d+(\.\d+)+)")) ? number.str() : description;
}
