#pragma once

#include <optional>

#include "platform/playfab/PlayFabClient.h"
#include "sdk/playfab/LoginResults.h"

namespace Helvanta::PlayFab {

class PlayFabLoginService;

// One way of logging in to the account service: the device, or the game-services account. A concrete controller
// only issues its three calls and names its identity; this base makes them awaitable with one operation of each kind
// at a time, keeps the stored "linked" flag of the identity, links this device to accounts reached through other
// identities, and turns a link refused because another account owns the identity into a conflict for the caller.
// The login service creates controllers by type name and then calls Setup.
class PlayFabLoginController : public Object {
    REFLECTED(PlayFabLoginController);

    template <class Result>
    using ResultCallback = ::PlayFab::PlayFabClient::ResultCallback<Result>;
    using ErrorCallback = ::PlayFab::PlayFabClient::ErrorCallback;
    using LoginCompletion = TaskCompletionSource<std::shared_ptr<LoginResult>>;
    using LinkCompletion = TaskCompletionSource<std::shared_ptr<AccountLinkResult>>;

    void Setup(std::optional<::PlayFab::GetPlayerCombinedInfoRequestParams> combinedInfoParameters,
               bool loginToAuthenticationService, std::string name);
    const std::string& Name() const { return _name; }
    std::string ToString() const override { return std::string(TypeName()); }

    // What a concrete controller provides.
    virtual GameBackend::BackendLoginType ControllerBackendLoginType() const = 0;
    virtual std::string PlatformUserId() const = 0;
    // Names the controller in every log line.
    virtual ::PlayFab::LoginIdentityProvider LoginIdentityProvider() const = 0;
    virtual bool IsAvailableToUse() const = 0;
    // Exactly one of the callbacks runs. A context is a login of its own beside the player's; null is the player's.
    virtual void Login(::PlayFab::PlayFabAuthenticationContext* authenticationContext,
                       ResultCallback<::PlayFab::LoginResult> onResult, ErrorCallback onError) = 0;
    // Force takes the identity over from the account that owns it.
    virtual void Link(bool force, ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) = 0;
    virtual void Unlink(ResultCallback<::PlayFab::Empty> onResult, ErrorCallback onError) = 0;
    virtual std::string GetIsLinkedPropertyKey() const = 0;
    virtual bool IsPlatformUserIdValid(std::string_view) const { return true; }

    // The player's own login, marking the identity as linked on this device.
    Task<std::shared_ptr<LoginResult>> Login() { return Login(nullptr, true); }
    // A login while one runs gives that one's result; its own arguments are not used.
    Task<std::shared_ptr<LoginResult>> Login(std::shared_ptr<::PlayFab::PlayFabAuthenticationContext> context,
                                             bool autoLinkState);
    // Refused while a link runs. A conflict goes to the first callback and the link waits for its resolution.
    Task<std::shared_ptr<AccountLinkResult>> LinkAccount(GameBackend::AccountLinkConflictCallback conflictCallback,
                                                         GameBackend::AccountLinkConflictResolvedCallback resolved);
    Task<std::shared_ptr<AccountLinkResult>> UnlinkAccount();

    bool IsLinked() const;
    // The flag changes at once; the callback hears whether the store took it.
    void SetLinkedState(bool linkedState, std::function<void(bool)> callback = {});
    void SetOneTimeCheckState(std::function<void(bool)> callback = {});
    // Links this device to the account just reached, unless it is linked already; always true.
    Task<bool> SetDeviceIdForAutoLink(std::optional<std::string> deviceId);

    // The device id attached to the account: "" when the result holds no account info, none when that has no device.
    static std::optional<std::string> CheckLoginContainDeviceId(const ::PlayFab::LoginResult* loginResult);
    // Errors that a later attempt may overcome. Nothing here retries.
    static bool RetryWorthCode(int errorCode);

    const std::optional<::PlayFab::LoginResult>& GetLoginResult() const { return _loginResult; }
    bool IsLoggedIn() const { return _isLoggedIn; }
    bool IsLoggingIn() const { return _isLoggingIn; }
    bool IsLinking() const { return _isLinking; }
    bool IsUnlinking() const { return _isUnlinking; }
    bool HasPendingConflict() const { return _pendingConflict != nullptr; }

protected:
    static ::PlayFab::PlayFabClient& Client();
    static Ref<PlayFabLoginService> Service();
    static ::PlayFab::PlayFabError OwnError(std::string message);

    const std::optional<::PlayFab::GetPlayerCombinedInfoRequestParams>& CombinedInfoParameters() const {
        return _combinedInfoParameters;
    }
    bool LoginToAuthenticationService() const { return _loginToAuthenticationService; }

private:
    std::string ProviderName() const { return std::string(::PlayFab::ToString(LoginIdentityProvider())); }
    Task<> FinishLogin(::PlayFab::LoginResult result, bool autoLinkState, LoginCompletion completion);
    void OnLinked(bool force);
    void OnLinkError(const ::PlayFab::PlayFabError& error);
    void RaiseConflict();
    void ReportResolution(bool isCoreRestartRequired, bool isSuccessful);
    void FinishLink(std::shared_ptr<AccountLinkResult> result);

    std::optional<::PlayFab::GetPlayerCombinedInfoRequestParams> _combinedInfoParameters;
    bool _loginToAuthenticationService = true;
    std::string _name;

    std::optional<::PlayFab::LoginResult> _loginResult;
    std::optional<LoginCompletion> _login;
    std::optional<LinkCompletion> _link;
    std::optional<LinkCompletion> _unlink;
    std::shared_ptr<AccountLinkConflict> _pendingConflict;
    GameBackend::AccountLinkConflictCallback _conflictCallback;
    GameBackend::AccountLinkConflictResolvedCallback _resolvedCallback;
    bool _isLoggedIn = false;
    bool _isLoggingIn = false;
    bool _isLinking = false;
    bool _isUnlinking = false;
};

}  // namespace Helvanta::PlayFab
