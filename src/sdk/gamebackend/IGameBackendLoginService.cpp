/*
 * Turns a login type into its name as a view of a string literal, which stays valid for the whole
 * run.
 */
#include "sdk/gamebackend/IGameBackendLoginService.h"

namespace Helvanta::GameBackend {

std::string_view ToString(BackendLoginType type) {
    switch (type) {
        case BackendLoginType::DeviceId: return "DeviceId";
        case BackendLoginType::AndroidDeviceId: return "AndroidDeviceId";
        case BackendLoginType::IOSDeviceId: return "IOSDeviceId";
        case BackendLoginType::CustomDeviceId: return "CustomDeviceId";
        case BackendLoginType::GameCenter: return "GameCenter";
        case BackendLoginType::AppleAccount: return "AppleAccount";
        case BackendLoginType::GoogleAccount: return "GoogleAccount";
        case BackendLoginType::Facebook: return "Facebook";
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // about an unhandled enumerator.
    return "Unknown";
}

}  // namespace Helvanta::GameBackend
