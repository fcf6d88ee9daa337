/*
 * Carries the outcome of logins, account links and link conflicts from the PlayFab controllers to
 * callers that use the game backend interfaces. The results are plain holders: whoever creates
 * them fills the public fields, and readers go through the const overrides. AccountLinkConflict
 * works the other way round: the controller puts its actions in, and the method the game calls
 * picks which of them runs.
 */
#pragma once

#include <functional>
#include <optional>

#include "platform/playfab/PlayFabModels.h"
#include "sdk/gamebackend/IGameBackendLoginService.h"

namespace Helvanta::PlayFab {

class PlayFabLoginController;

// A result starts out as failed. Successful has to be set by whoever fills it, and
// SetPlayFabLoginError leaves it as it is.
class LoginResult final : public GameBackend::ILoginResult {
public:
    bool IsSuccessful() const override { return Successful; }
    const std::string& ErrorMessage() const override { return Message; }
    std::any GameBackendLoginResult() const override;
    std::any GameBackendLoginError() const override;

    // Also takes the error's message.
    void SetPlayFabLoginError(::PlayFab::PlayFabError error);

    bool Successful = false;
    std::string Message;
    std::optional<::PlayFab::LoginResult> PlayFabLoginResult;
    std::optional<::PlayFab::PlayFabError> PlayFabLoginError;
};

class AccountLinkResult final : public GameBackend::IAccountLinkResult {
public:
    static std::shared_ptr<AccountLinkResult> Success();
    static std::shared_ptr<AccountLinkResult> Failure(::PlayFab::PlayFabError error);

    bool IsSuccessful() const override { return Successful; }
    const std::string& ErrorMessage() const override { return Message; }
    std::any GameBackendAuthenticationError() const override;

    // Also takes the error's message.
    void SetPlayFabLinkError(::PlayFab::PlayFabError error);

    bool Successful = false;
    std::string Message;
    std::optional<::PlayFab::PlayFabError> PlayFabLinkError;
};

// How a conflict ended. The controller reports restart and success as true and true for the
// alternative account, false and true for the current account or an outside resolution, and false
// and false when resolving was given up.
class AccountLinkConflictResolutionStatus final : public GameBackend::IAccountLinkConflictResolutionStatus {
public:
    AccountLinkConflictResolutionStatus(bool isCoreRestartRequired, bool isSuccessful)
        : _isCoreRestartRequired(isCoreRestartRequired), _isSuccessful(isSuccessful) {}
    bool IsCoreRestartRequired() const override { return _isCoreRestartRequired; }
    bool IsSuccessful() const override { return _isSuccessful; }

private:
    bool _isCoreRestartRequired;
    bool _isSuccessful;
};

class PlayerProfileLoginResult final : public GameBackend::IPlayerProfileLoginResult {
public:
    // The profile is the one the login brought along, if any.
    explicit PlayerProfileLoginResult(const std::optional<::PlayFab::LoginResult>& loginResult);
    explicit PlayerProfileLoginResult(::PlayFab::PlayerProfileModel profile) : Profile(std::move(profile)) {}

    const std::string& DisplayName() const override { return _displayName; }
    std::any GameBackendPlayerProfile() const override;
    std::any GameBackendLoginResult() const override;

    std::optional<::PlayFab::PlayerProfileModel> Profile;
    std::optional<::PlayFab::LoginResult> Login;

private:
    // Kept as a member because DisplayName returns a reference.
    std::string _displayName;
};

class AccountLinkConflict final : public GameBackend::IAccountLinkConflict {
public:
    using Action = std::function<void()>;

    bool IsResolved() const override { return _isResolved; }
    void UseCurrentAccount() override { Resolve(UseCurrentAccountAction); }
    void UseAlternativeAccount() override { Resolve(UseAlternativeAccountAction); }
    void FailConflictResolution() override { Resolve(FailConflictResolutionAction); }
    void MarkConflictResolved() override { Resolve(ExternalConflictResolutionAction); }
    Task<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>> GetCurrentPlayerProfileAsync() override;
    Task<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>> GetAlternativePlayerProfileAsync() override;
    const std::string& ControllerName() const override { return Name; }
    GameBackend::BackendLoginType ControllerLoginType() const override { return LoginType; }

    // Set by the controller that met the conflict. The link request stays open until one of these
    // actions leads to its end.
    Action UseCurrentAccountAction;
    Action UseAlternativeAccountAction;
    Action FailConflictResolutionAction;
    Action ExternalConflictResolutionAction;
    // The controller whose identity already belongs to another account, so logging in with it
    // reaches that account. Null gives an empty alternative profile.
    Ref<PlayFabLoginController> AlternativePlayLoginController;
    std::string Name;
    GameBackend::BackendLoginType LoginType = GameBackend::BackendLoginType::DeviceId;

private:
    void Resolve(const Action& action);

    // Turns true when the chosen action has returned, and nothing here sets it back. Work which
    // that action started, such as a forced link, may still be running then.
    bool _isResolved = false;
};

}  // namespace Helvanta::PlayFab
