#include "sdk/playfab/GameServicesPlayFabLoginController.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/gameservices/AndroidGameServicesService.h"
#include "sdk/playfab/LocalFlag.h"
#include "sdk/playfab/PlayFabLoginService.h"

namespace Helvanta::PlayFab {

using ::PlayFab::Empty;
using ::PlayFab::PlayFabError;
using ::PlayFab::PlayFabErrorCode;

DESCRIBE(BaseGameServicesPlayFabLoginController) { type.Base<PlayFabLoginController>(); }
DESCRIBE(GameServicesPlayFabLoginController) { type.Base<BaseGameServicesPlayFabLoginController>(); }

Ref<GameServices::IGameServicesService> BaseGameServicesPlayFabLoginController::GameServicesService() {
    return Core::GetService<GameServices::IGameServicesService>();
}

std::string BaseGameServicesPlayFabLoginController::PlatformUserId() const {
    const Ref<GameServices::IGameServicesService> service = GameServicesService();
    const std::string id = service ? service->PlayerID() : std::string();
    return id == GameServices::Android::AndroidGameServicesService::NoID ? std::string() : id;
}

bool BaseGameServicesPlayFabLoginController::IsLoggedInToGameServices() const {
    const Ref<GameServices::IGameServicesService> service = GameServicesService();
    return service && service->IsLoggedIn();
}

void BaseGameServicesPlayFabLoginController::Login(::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                                                   ResultCallback<::PlayFab::LoginResult> onResult,
                                                   ErrorCallback onError) {
    if (IsLoggedInToGameServices())
        return LogInWithPlayFab(authenticationContext, std::move(onResult), std::move(onError));
    const Ref<GameServices::IGameServicesService> service = GameServicesService();
    if (!LoginToAuthenticationService() || !service) {
        constexpr std::string_view message =
            "Game Services is not logged in and login controller's 'loginToAuthenticationService' is disabled.";
        Log::Warning(message);
        return onError(OwnError(std::string(message)));
    }
    const Ref<BaseGameServicesPlayFabLoginController> self(this);
    _signedIn = service->LogInSuccessful().Subscribe([self, authenticationContext, onResult, onError] {
        if (!self) return;
        self->_signedIn.Dispose();
        self->_signInFailed.Dispose();
        self->LogInWithPlayFab(authenticationContext, onResult, onError);
    });
    _signInFailed = service->LogInFailed().Subscribe([self, onError] {
        if (!self) return;
        self->_signedIn.Dispose();
        self->_signInFailed.Dispose();
        constexpr std::string_view message = "Failed to login. Game Services login failed.";
        Log::Warning(message);
        onError(OwnError(std::string(message)));
    });
    service->LogIn();
}

void BaseGameServicesPlayFabLoginController::Link(bool force, ResultCallback<Empty> onResult, ErrorCallback onError) {
    if (IsLoggedInToGameServices()) return LinkWithPlayFab(force, std::move(onResult), std::move(onError));
    constexpr std::string_view message = "Failed to link account. Game Services not logged in.";
    Log::Warning(message);
    onError(OwnError(std::string(message)));
}

void BaseGameServicesPlayFabLoginController::Unlink(ResultCallback<Empty> onResult, ErrorCallback onError) {
    if (IsLoggedInToGameServices()) return UnlinkWithPlayFab(std::move(onResult), std::move(onError));
    constexpr std::string_view message = "Failed to unlink account. Game Services not logged in.";
    Log::Warning(message);
    onError(OwnError(std::string(message)));
}

void GameServicesPlayFabLoginController::RequestCode(CodeCallback callback) {
    const auto android = Core::GetService<GameServices::IAndroidGameServicesService>();
    if (!android) return callback({});
    android->RequestServerSideAccess(true, std::move(callback));
}

bool GameServicesPlayFabLoginController::IsGoogleAccountLinkingSupported() const {
    const Ref<PlayFabLoginService> service = Service();
    return service && service->GetConfigNode() && service->GetConfigNode()->isGoogleAccountLinkingSupported;
}

bool GameServicesPlayFabLoginController::UnlinkGoogleAccountIfNotSupported() const {
    const Ref<PlayFabLoginService> service = Service();
    return service && service->GetConfigNode() && service->GetConfigNode()->unlinkGoogleAccountIfNotSupported;
}

void GameServicesPlayFabLoginController::LogInWithPlayFab(
    ::PlayFab::PlayFabAuthenticationContext* authenticationContext, ResultCallback<::PlayFab::LoginResult> onResult,
    ErrorCallback onError) {
    const Ref<GameServicesPlayFabLoginController> self(this);
    RequestCode([self, authenticationContext, onResult, onError](std::string code) {
        if (!self) return;
        if (code.empty()) return onError(OwnError(std::string(NoAuthCode)));
        if (!self->IsGoogleAccountLinkingSupported() || LocalFlag::Get(GoogleAccountLinkingCheckedKey))
            return self->PlayGamesLogin(std::move(code), false, authenticationContext, onResult, onError);
        self->MigrationLogin(std::move(code), authenticationContext, onResult, onError);
    });
}

void GameServicesPlayFabLoginController::PlayGamesLogin(std::string code, bool linkGoogleAccount,
                                                        ::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                                                        ResultCallback<::PlayFab::LoginResult> onResult,
                                                        ErrorCallback onError) {
    const bool linkAfter = linkGoogleAccount && authenticationContext == nullptr;
    Client().LoginWithGooglePlayGamesServices(
        {.AuthenticationContext = authenticationContext,
         .ServerAuthCode = std::move(code),
         .CreateAccount = true,
         .TitleId = Client().settings.TitleId,
         .InfoRequestParameters = CombinedInfoParameters()},
        [linkAfter, onResult](const ::PlayFab::LoginResult& result) {
            if (!linkAfter) return onResult(result);
            RequestCode([result, onResult](std::string next) {
                if (next.empty()) return onResult(result);
                const auto deliver = [result, onResult](const auto&) { onResult(result); };
                Client().LinkGoogleAccount({.ServerAuthCode = std::move(next), .ForceLink = false}, deliver, deliver);
            });
        },
        std::move(onError));
}

void GameServicesPlayFabLoginController::MigrationLogin(std::string code,
                                                        ::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                                                        ResultCallback<::PlayFab::LoginResult> onResult,
                                                        ErrorCallback onError) {
    const Ref<GameServicesPlayFabLoginController> self(this);
    Client().LoginWithGoogleAccount(
        {.AuthenticationContext = authenticationContext,
         .ServerAuthCode = std::move(code),
         .CreateAccount = false,
         .InfoRequestParameters = CombinedInfoParameters()},
        [self, authenticationContext, onResult](const ::PlayFab::LoginResult& result) {
            // The player has an account through the Google account: add the game-services identity to it.
            if (!self || authenticationContext) return onResult(result);
            RequestCode([self, result, onResult](std::string next) {
                if (next.empty() || !self) return onResult(result);
                Client().LinkGooglePlayGamesServicesAccount(
                    {.ServerAuthCode = std::move(next), .ForceLink = false},
                    [self, result, onResult](const Empty&) {
                        LocalFlag::Set(GoogleAccountLinkingCheckedKey, true, [self, result, onResult](bool stored) {
                            if (!stored || !self || !self->UnlinkGoogleAccountIfNotSupported()) return onResult(result);
                            const auto deliver = [result, onResult](const auto&) { onResult(result); };
                            Client().UnlinkGoogleAccount(deliver, deliver);
                        });
                    },
                    [result, onResult](const PlayFabError&) { onResult(result); });
            });
        },
        [self, authenticationContext, onResult, onError](const PlayFabError& error) {
            if (error.Error != PlayFabErrorCode::AccountNotFound || !self) return onError(error);
            // No account for the Google account: log in with the game-services identity and add the Google account.
            LocalFlag::Set(
                GoogleAccountLinkingCheckedKey, true, [self, authenticationContext, onResult, onError](bool stored) {
                    if (!stored) return onError(OwnError("The check of the Google account could not be stored."));
                    RequestCode([self, authenticationContext, onResult, onError](std::string next) {
                        if (!self) return;
                        if (next.empty()) return onError(OwnError(std::string(NoAuthCode)));
                        self->PlayGamesLogin(std::move(next), true, authenticationContext, onResult, onError);
                    });
                });
        });
}

void GameServicesPlayFabLoginController::LinkWithPlayFab(bool force, ResultCallback<Empty> onResult,
                                                         ErrorCallback onError) {
    const Ref<GameServicesPlayFabLoginController> self(this);
    RequestCode([self, force, onResult, onError](std::string code) {
        if (!self) return;
        if (code.empty()) return onError(OwnError(std::string(NoAuthCode)));
        if (!self->IsGoogleAccountLinkingSupported())
            return Client().LinkGooglePlayGamesServicesAccount({.ServerAuthCode = std::move(code), .ForceLink = force},
                                                               onResult, onError);
        Client().LinkGoogleAccount(
            {.ServerAuthCode = std::move(code), .ForceLink = force},
            [force, onResult](const Empty& linked) {
                RequestCode([force, linked, onResult](std::string next) {
                    if (next.empty()) return onResult(linked);
                    Client().LinkGooglePlayGamesServicesAccount(
                        {.ServerAuthCode = std::move(next), .ForceLink = force}, onResult,
                        [linked, onResult](const PlayFabError&) { onResult(linked); });
                });
            },
            [onError](const PlayFabError& error) {
                // The next login checks the Google account again.
                LocalFlag::Set(GoogleAccountLinkingCheckedKey, false, [onError, error](bool) { onError(error); });
            });
    });
}

void GameServicesPlayFabLoginController::UnlinkWithPlayFab(ResultCallback<Empty> onResult, ErrorCallback onError) {
    const Ref<GameServicesPlayFabLoginController> self(this);
    Client().UnlinkGooglePlayGamesServicesAccount(
        [self, onResult](const Empty& unlinked) {
            if (!self || (!self->IsGoogleAccountLinkingSupported() && !self->UnlinkGoogleAccountIfNotSupported()))
                return onResult(unlinked);
            const auto deliver = [unlinked, onResult](const auto&) { onResult(unlinked); };
            Client().UnlinkGoogleAccount(deliver, deliver);
        },
        [onResult, onError](const PlayFabError& error) {
            if (error.Error == PlayFabErrorCode::AccountNotLinked)
                return Client().UnlinkGoogleAccount(onResult, onError);
            onError(error);
        });
}

}  // namespace Helvanta::PlayFab
