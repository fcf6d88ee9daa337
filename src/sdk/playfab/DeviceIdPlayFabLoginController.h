#pragma once

#include "sdk/playfab/PlayFabLoginController.h"

namespace Helvanta::PlayFab {

// The login that always works: the device's own id, which makes an account on first use.
class DeviceIdPlayFabLoginController final : public PlayFabLoginController {
    REFLECTED(DeviceIdPlayFabLoginController);

    static std::string DeviceId();

    GameBackend::BackendLoginType ControllerBackendLoginType() const override {
        return GameBackend::BackendLoginType::AndroidDeviceId;
    }
    std::string PlatformUserId() const override { return DeviceId(); }
    ::PlayFab::LoginIdentityProvider LoginIdentityProvider() const override {
        return ::PlayFab::LoginIdentityProvider::AndroidDevice;
    }
    bool IsAvailableToUse() const override { return true; }
    void Login(::PlayFab::PlayFabAuthenticationContext* authenticationContext,
               ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError) override;
    using PlayFabLoginController::Login;
    void Link(bool force, ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) override;
    void Unlink(ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) override;
    std::string GetIsLinkedPropertyKey() const override { return "playFabIsLinked_android_" + DeviceId(); }
};

}  // namespace Helvanta::PlayFab
