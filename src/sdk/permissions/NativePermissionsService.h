#pragma once

#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::Native::Permissions {

enum class PermissionStatus { Granted = 0, Denied = 1 };
DESCRIBE_ENUM(PermissionStatus, Granted, Denied);

struct NativePermission {
    std::string Name;
    PermissionStatus Status = PermissionStatus::Denied;
};

// Asks the device for the app's permissions when the SDK starts, and reports each answer.
class INativePermissionsService : public virtual ICoreService {
public:
    Event<NativePermission> PermissionRequestCompleted;

    virtual bool IsPermissionGranted(const std::string& permissionName) const = 0;
    virtual void RequestRuntimePermission(const std::string& permission) = 0;
};

// A desktop grants what the app asks for; each answer comes in the next frame, as a device's would later.
class DesktopNativePermissionsService final : public CoreService, public INativePermissionsService {
    REFLECTED(DesktopNativePermissionsService);

    // What the app asks for at start: to show its reminders.
    static constexpr std::string_view AppPermissions[] = {"notifications"};

    bool IsPermissionGranted(const std::string&) const override { return true; }
    void RequestRuntimePermission(const std::string& permission) override;

private:
    void OnInitialize() override;
    void OnDeinitialize() override {}
    Task<> Answer(std::string permission);
};

}  // namespace Helvanta::Native::Permissions
