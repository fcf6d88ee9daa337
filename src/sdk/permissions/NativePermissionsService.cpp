#include "sdk/permissions/NativePermissionsService.h"

#include "engine/core/async/Task.h"
#include "engine/core/reflection/Describe.h"

namespace Helvanta::Native::Permissions {

DESCRIBE(DesktopNativePermissionsService) {}

void DesktopNativePermissionsService::OnInitialize() {
    for (const std::string_view permission : AppPermissions) RequestRuntimePermission(std::string(permission));
}

void DesktopNativePermissionsService::RequestRuntimePermission(const std::string& permission) {
    Answer(permission).Forget();
}

Task<> DesktopNativePermissionsService::Answer(std::string permission) {
    co_await NextFrame();
    if (PermissionRequestCompleted.HasSubscribers())
        PermissionRequestCompleted(NativePermission{std::move(permission), PermissionStatus::Granted});
}

}  // namespace Helvanta::Native::Permissions
