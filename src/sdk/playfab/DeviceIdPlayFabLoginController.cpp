#include "sdk/playfab/DeviceIdPlayFabLoginController.h"

#include "engine/core/reflection/Describe.h"
#include "platform/Device.h"

namespace Helvanta::PlayFab {

DESCRIBE(DeviceIdPlayFabLoginController) { type.Base<PlayFabLoginController>(); }

std::string DeviceIdPlayFabLoginController::DeviceId() { return Device::UniqueIdentifier(); }

void DeviceIdPlayFabLoginController::Login(::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                                           ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError) {
    Client().LoginWithAndroidDeviceID({.AuthenticationContext = authenticationContext,
                                       .AndroidDeviceId = DeviceId(),
                                       .AndroidDevice = Device::ModelName(),
                                       .CreateAccount = true,
                                       .InfoRequestParameters = CombinedInfoParameters()},
                                      std::move(onResult), std::move(onError));
}

void DeviceIdPlayFabLoginController::Link(bool force, ResultCallback<::PlayFab::Empty> onResult,
                                          ErrorCallback onError) {
    Client().LinkAndroidDeviceID({.AndroidDeviceId = DeviceId(), .ForceLink = force}, std::move(onResult),
                                 std::move(onError));
}

void DeviceIdPlayFabLoginController::Unlink(ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) {
    Client().UnlinkAndroidDeviceID({.AndroidDeviceId = DeviceId()}, std::move(onResult), std::move(onError));
}

}  // namespace Helvanta::PlayFab
