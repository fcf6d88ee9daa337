#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"

// What the plug-in interfaces exchange with the native layer.
namespace Helvanta::Plugins {

namespace Social {

struct FacebookAccessToken {
    std::string tokenString;
    std::string userId;
    DateTime expirationTime;
    std::vector<std::string> permissions;
};

struct FacebookLoginResult {
    FacebookAccessToken accessToken;
};

}  // namespace Social

namespace PushNotifications {

struct Push {
    std::string text;
    std::string additionalData;
    std::string when;
    std::string type;
};

}  // namespace PushNotifications

namespace Native::Permissions {

enum class PermissionStatus { Granted, Denied };

struct NativePermission {
    std::string Name;
    PermissionStatus Status;
};

}  // namespace Native::Permissions
}  // namespace Helvanta::Plugins
