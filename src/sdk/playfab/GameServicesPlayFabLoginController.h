#pragma once

#include "sdk/playfab/PlayFabLoginController.h"

namespace Helvanta::GameServices {
class IGameServicesService;
}

namespace Helvanta::PlayFab {

// A login with the platform's game-services account. Every call waits for the game-services sign-in; a login may
// start that sign-in itself when "loginToAuthenticationService" allows it.
class BaseGameServicesPlayFabLoginController : public PlayFabLoginController {
    REFLECTED(BaseGameServicesPlayFabLoginController);

    GameBackend::BackendLoginType ControllerBackendLoginType() const override {
        return GameBackend::BackendLoginType::GameCenter;
    }
    std::string PlatformUserId() const override;
    bool IsLoggedInToGameServices() const;
    bool IsAvailableToUse() const override { return LoginToAuthenticationService() || IsLoggedInToGameServices(); }
    std::string GetIsLinkedPropertyKey() const override { return "playFabIsLinked_gameServices_" + PlatformUserId(); }

    void Login(::PlayFab::PlayFabAuthenticationContext* authenticationContext,
               ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError) override;
    using PlayFabLoginController::Login;
    void Link(bool force, ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) override;
    void Unlink(ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) override;

    // The calls themselves, once signed in.
    virtual void LogInWithPlayFab(::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                                  ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError) = 0;
    virtual void LinkWithPlayFab(bool force, ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) = 0;
    virtual void UnlinkWithPlayFab(ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) = 0;

protected:
    static Ref<GameServices::IGameServicesService> GameServicesService();

private:
    Subscription _signedIn;
    Subscription _signInFailed;
};

// The game-services login on Android: each call that needs one takes a fresh server auth code. Where the configuration
// supports Google-account linking, the first login of an installation moves a player who used to come in through the
// Google account over to the game-services identity, or adds the Google account to the game-services account.
class GameServicesPlayFabLoginController final : public BaseGameServicesPlayFabLoginController {
    REFLECTED(GameServicesPlayFabLoginController);

    static constexpr std::string_view GoogleAccountLinkingCheckedKey = "PlayFab-WasGoogleAccountLinkingChecked";
    static constexpr std::string_view NoAuthCode = "Unable to retrieve google server auth code.";

    ::PlayFab::LoginIdentityProvider LoginIdentityProvider() const override {
        return ::PlayFab::LoginIdentityProvider::GooglePlay;
    }
    void LogInWithPlayFab(::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                          ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError) override;
    void LinkWithPlayFab(bool force, ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) override;
    void UnlinkWithPlayFab(ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) override;

private:
    using CodeCallback = std::function<void(std::string)>;

    // "" when the platform can give none.
    static void RequestCode(CodeCallback callback);
    bool IsGoogleAccountLinkingSupported() const;
    bool UnlinkGoogleAccountIfNotSupported() const;
    void PlayGamesLogin(std::string code, bool linkGoogleAccount,
                        ::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                        ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError);
    void MigrationLogin(std::string code, ::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                        ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError);
};

}  // namespace Helvanta::PlayFab
