/*
 * Turns the callback-style Login, Link and Unlink of a controller into tasks and keeps the local
 * record of whether its identity is linked. Each of the three operations has a flag and a
 * completion source, which are set before the call goes out and settled when its callback comes
 * in. A login or unlink that is already running is shared with later callers, while a second link
 * request is refused. A link that meets a claimed identity becomes an AccountLinkConflict, and the
 * request stays open until the game's choice ends it.
 */
#include "sdk/playfab/PlayFabLoginController.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/playfab/LocalFlag.h"
#include "sdk/playfab/PlayFabLoginService.h"

namespace Helvanta::PlayFab {

using ::PlayFab::PlayFabError;
using ::PlayFab::PlayFabErrorCode;

DESCRIBE(PlayFabLoginController) {}

namespace {

// The controller's name is appended, so each controller has its own flag: "DeviceId" gives
// "PlayFabLoginController_OneTimeCheck_DeviceId".
constexpr std::string_view OneTimeCheckPrefix = "PlayFabLoginController_OneTimeCheck_";
constexpr std::string_view LinkInProgress =
    "PlayFab Login Controller Linking already in progress. Failing link request as two link requests cannot be "
    "started at the same time.";
constexpr std::string_view MissingCallback =
    "Account link conflict occured, but the '{0}' parameter is null. Make sure to pass '{0}' when calling "
    "LinkAccount method.";
// The resolved-callback form of the line has no space before "when"; the log has always read so.
constexpr std::string_view MissingResolvedCallback =
    "Account link conflict occured, but the '{0}' parameter is null. Make sure to pass '{0}'when calling "
    "LinkAccount method.";

// These two codes mean that the identity belongs to another account. They open a conflict for the
// game to decide, where other errors end the link request as failed.
bool IsConflict(PlayFabErrorCode code) {
    return code == PlayFabErrorCode::LinkedAccountAlreadyClaimed ||
           code == PlayFabErrorCode::LinkedIdentifierAlreadyClaimed;
}

std::string_view Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

// Has to run before the controller is used: the name goes into the one-time check key and the
// conflict, and FinishLogin compares it with the anonymous controller's key.
void PlayFabLoginController::Setup(std::optional<::PlayFab::GetPlayerCombinedInfoRequestParams> combinedInfoParameters,
                                   bool loginToAuthenticationService, std::string name) {
    _combinedInfoParameters = std::move(combinedInfoParameters);
    _loginToAuthenticationService = loginToAuthenticationService;
    _name = std::move(name);
}

::PlayFab::PlayFabClient& PlayFabLoginController::Client() { return Engine::Get<::PlayFab::PlayFabClient>(); }

Ref<PlayFabLoginService> PlayFabLoginController::Service() { return Core::GetService<PlayFabLoginService>(); }

// For failures that arise on this side and not in an answer of the service. Unknown is not a
// conflict code, so OnLinkError ends the request with it.
PlayFabError PlayFabLoginController::OwnError(std::string message) {
    return {.Error = PlayFabErrorCode::Unknown, .ErrorMessage = std::move(message)};
}

Task<std::shared_ptr<LoginResult>> PlayFabLoginController::Login(
    std::shared_ptr<::PlayFab::PlayFabAuthenticationContext> context, bool autoLinkState) {
    // A caller that comes in during a login gets the running task, and its own context and
    // autoLinkState are not used. Asking with autoLinkState true while a login with false is
    // running therefore links nothing.
    if (_isLoggingIn && _login) return _login->GetTask();
    _isLoggingIn = true;
    const LoginCompletion completion;
    // Flag and completion are stored before the call, so a callback that runs before Login returns
    // finds them in place. Set afterwards, the flag would stay true with no login running.
    _login = completion;
    const Ref<PlayFabLoginController> self(this);
    // Login takes a raw pointer to the context, so the success callback holds the shared pointer
    // to keep the context alive while the callback exists.
    Login(
        context.get(),
        [self, context, autoLinkState, completion](const ::PlayFab::LoginResult& result) {
            if (self) self->FinishLogin(result, autoLinkState, completion).Forget();
        },
        [self, completion](const PlayFabError& error) {
            if (!self) return;
            // Cleared before the result is set, so that code resumed by the result can start a new
            // login instead of joining this finished one.
            self->_isLoggingIn = false;
            auto failed = std::make_shared<PlayFab::LoginResult>();
            failed->SetPlayFabLoginError(error);
            completion.TrySetResult(failed);
        });
    return completion.GetTask();
}

// The parameters are taken by value because the coroutine can suspend while the device is being
// linked, and references to the caller's data might be gone when it resumes.
Task<> PlayFabLoginController::FinishLogin(::PlayFab::LoginResult result, bool autoLinkState,
                                           LoginCompletion completion) {
    if (autoLinkState) {
        SetLinkedState(true);
        const Ref<PlayFabLoginService> service = Service();
        // The anonymous controller is left out because the step below links that very identity to
        // the account.
        if (service && _name != service->AnonymousLoginControllerKey()) {
            const std::optional<std::string> deviceId = CheckLoginContainDeviceId(&result);
            // Both a missing device and an empty id lead here. The login is reported only after
            // this link attempt has ended, whether or not it worked.
            if (!deviceId || deviceId->empty()) co_await SetDeviceIdForAutoLink(deviceId);
        }
    }
    // The controller's state is complete before the result is set, so whoever awaits the login
    // already sees it as logged in and finds the result stored.
    _isLoggedIn = true;
    _isLoggingIn = false;
    _loginResult = result;
    auto succeeded = std::make_shared<PlayFab::LoginResult>();
    succeeded->Successful = true;
    succeeded->PlayFabLoginResult = std::move(result);
    completion.TrySetResult(succeeded);
}

// Links the anonymous identity to the account just logged in to, unless a device id is already
// there. The answer is true on every path, also when the link fails, so a failed device link does
// not fail the login. The link is made without force, and a conflict on it is not offered to the
// game.
Task<bool> PlayFabLoginController::SetDeviceIdForAutoLink(std::optional<std::string> deviceId) {
    if (deviceId && !deviceId->empty()) co_return true;
    const Ref<PlayFabLoginService> service = Service();
    const Ref<PlayFabLoginController> anonymous = service ? service->AnonymousLoginController() : nullptr;
    if (!anonymous) co_return true;
    const TaskCompletionSource<bool> linked;
    anonymous->Link(
        false, [linked](const ::PlayFab::Empty&) { linked.TrySetResult(true); },
        [linked](const PlayFabError&) { linked.TrySetResult(true); });
    co_return co_await linked.GetTask();
}

Task<std::shared_ptr<AccountLinkResult>> PlayFabLoginController::LinkAccount(
    GameBackend::AccountLinkConflictCallback conflictCallback,
    GameBackend::AccountLinkConflictResolvedCallback resolved) {
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}'.", ProviderName());
    // Unlike a login, a second link request is not joined to the first: it brings its own
    // callbacks, and the members hold just one pair. It gets a failure at once and leaves the
    // running request alone.
    if (_isLinking) {
        Log::Warning(LinkInProgress);
        return Task<std::shared_ptr<AccountLinkResult>>::FromResult(AccountLinkResult::Failure(
            {.Error = PlayFabErrorCode::Success, .ErrorMessage = std::string(LinkInProgress)}));
    }
    _isLinking = true;
    const LinkCompletion completion;
    _link = completion;
    // Kept in members because a conflict is raised and resolved long after this method has
    // returned.
    _conflictCallback = std::move(conflictCallback);
    _resolvedCallback = std::move(resolved);
    const Ref<PlayFabLoginController> self(this);
    Link(
        false,
        [self](const ::PlayFab::Empty&) {
            if (self) self->OnLinked(false);
        },
        [self](const PlayFabError& error) {
            if (self) self->OnLinkError(error);
        });
    return completion.GetTask();
}

void PlayFabLoginController::OnLinked(bool afterConflict) {
    const Ref<PlayFabLoginController> self(this);
    // The link already stands at the service, so the request succeeds whether or not the flag
    // could be stored. After a conflict, the resolution is reported before the link task
    // completes.
    SetLinkedState(true, [self, afterConflict](bool) {
        if (!self) return;
        if (afterConflict) self->ReportResolution(false, true);
        Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' success.", self->ProviderName());
        self->FinishLink(AccountLinkResult::Success());
    });
}

void PlayFabLoginController::OnLinkError(const PlayFabError& error) {
    // A conflict leaves the request unfinished: _isLinking stays true and the task stays open.
    // This also serves the forced link, so a conflict code there raises a new conflict.
    if (IsConflict(error.Error)) return RaiseConflict();
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' failed. Error = '{1}'", ProviderName(),
                    error.GenerateErrorReport());
    FinishLink(AccountLinkResult::Failure(error));
}

void PlayFabLoginController::RaiseConflict() {
    auto conflict = std::make_shared<AccountLinkConflict>();
    const Ref<PlayFabLoginController> self(this);
    conflict->AlternativePlayLoginController = self;
    conflict->Name = _name;
    conflict->LoginType = ControllerBackendLoginType();
    // Keeps the account the player is in and repeats the link with force, so that the claimed
    // identity is asked for again for this account. The outcome comes back through OnLinked(true)
    // or OnLinkError.
    conflict->UseCurrentAccountAction = [self] {
        if (!self) return;
        Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' conflict. Use current account.",
                        self->ProviderName());
        self->Link(
            true,
            [self](const ::PlayFab::Empty&) {
                if (self) self->OnLinked(true);
            },
            [self](const PlayFabError& error) {
                if (self) self->OnLinkError(error);
            });
    };
    // Calls no link, because the identity is already tied to the other account. It marks the
    // identity as linked and reports that a restart is required; the switch of accounts is not
    // made here.
    conflict->UseAlternativeAccountAction = [self] {
        if (!self) return;
        Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' conflict. Use alternative account.",
                        self->ProviderName());
        self->SetLinkedState(true, [self](bool) {
            if (!self) return;
            self->ReportResolution(true, true);
            self->FinishLink(AccountLinkResult::Success());
        });
    };
    conflict->FailConflictResolutionAction = [self] {
        if (!self) return;
        // The resolved callback runs outside code that may let go of this controller. The shared
        // handle keeps it alive for the call that follows.
        const auto keep = self->Shared<PlayFabLoginController>();
        self->ReportResolution(false, false);
        self->OnLinkError(OwnError("Resolving conflict resolution failed by user."));
    };
    // For a conflict that was settled elsewhere: it makes no service call and leaves the linked
    // flag as it is, and just reports the resolution and ends the request.
    conflict->ExternalConflictResolutionAction = [self] {
        if (!self) return;
        const auto keep = self->Shared<PlayFabLoginController>();
        self->ReportResolution(false, true);
        self->FinishLink(AccountLinkResult::Success());
    };
    // Stored before the callback runs, because the game may resolve the conflict inside it, and
    // ReportResolution does nothing without a pending conflict.
    _pendingConflict = conflict;
    if (!_conflictCallback) {
        Log::ErrorFormat(MissingCallback, "linkConflictCallback");
        return;
    }
    Log::InfoFormat("PlayFab Login Controller LinkAccount with '{0}' conflict.", ProviderName());
    _conflictCallback(conflict);
}

void PlayFabLoginController::ReportResolution(bool isCoreRestartRequired, bool isSuccessful) {
    if (!_pendingConflict) return;
    if (!_resolvedCallback) {
        Log::ErrorFormat(MissingResolvedCallback, "linkConflictResolvedCallback");
        return;
    }
    Log::InfoFormat(
        "PlayFab Login Controller LinkAccount with '{0}' conflict resolved. Success = '{1}', Restart = '{2}'.",
        ProviderName(), Bool(isSuccessful), Bool(isCoreRestartRequired));
    // Conflict and callback are both cleared before the call, so one conflict is reported once,
    // even if the callback leads back here.
    _pendingConflict.reset();
    const auto resolved = std::exchange(_resolvedCallback, nullptr);
    resolved(std::make_shared<AccountLinkConflictResolutionStatus>(isCoreRestartRequired, isSuccessful));
}

// Ends the link request. The flag is cleared and the completion taken out before the result is
// set, so resumed code can start a new LinkAccount at once, and a repeated call finds no
// completion to set.
void PlayFabLoginController::FinishLink(std::shared_ptr<AccountLinkResult> result) {
    _isLinking = false;
    _conflictCallback = nullptr;
    if (const std::optional<LinkCompletion> link = std::exchange(_link, std::nullopt)) link->TrySetResult(result);
}

Task<std::shared_ptr<AccountLinkResult>> PlayFabLoginController::UnlinkAccount() {
    Log::InfoFormat("PlayFab Login Controller UnlinkAccount with '{0}'.", ProviderName());
    if (_isUnlinking && _unlink) return _unlink->GetTask();
    _isUnlinking = true;
    const LinkCompletion completion;
    _unlink = completion;
    const Ref<PlayFabLoginController> self(this);
    Unlink(
        [self, completion](const ::PlayFab::Empty&) {
            if (!self) return;
            // The flag is cleared only after the service has confirmed the unlink. If the unlink
            // fails, the identity still counts as linked on this device.
            self->SetLinkedState(false, [self, completion](bool) {
                if (!self) return;
                Log::InfoFormat("PlayFab Login Controller UnlinkAccount with '{0}' success.", self->ProviderName());
                self->_isUnlinking = false;
                completion.TrySetResult(AccountLinkResult::Success());
            });
        },
        [self, completion](const PlayFabError& error) {
            if (!self) return;
            Log::InfoFormat("PlayFab Login Controller UnlinkAccount with '{0}' failed. Error = '{1}'",
                            self->ProviderName(), error.GenerateErrorReport());
            self->_isUnlinking = false;
            completion.TrySetResult(AccountLinkResult::Failure(error));
        });
    return completion.GetTask();
}

// Answers from the flag on this device and does not ask the service. The key comes from the
// concrete controller. For game services it contains the platform user id, so user "42" is looked
// up under "playFabIsLinked_gameServices_42" and another user has a separate flag.
bool PlayFabLoginController::IsLinked() const { return LocalFlag::Get(GetIsLinkedPropertyKey()); }

void PlayFabLoginController::SetLinkedState(bool linkedState, std::function<void(bool)> callback) {
    LocalFlag::Set(GetIsLinkedPropertyKey(), linkedState, std::move(callback));
}

void PlayFabLoginController::SetOneTimeCheckState(std::function<void(bool)> callback) {
    LocalFlag::Set(std::string(OneTimeCheckPrefix) + _name, true, std::move(callback));
}

// Has three kinds of answer: an empty string when the login brought no account info, nullopt when
// the account has no Android device, and otherwise the device's id. FinishLogin treats the first
// two alike and tries to link the device.
std::optional<std::string> PlayFabLoginController::CheckLoginContainDeviceId(
    const ::PlayFab::LoginResult* loginResult) {
    if (!loginResult || !loginResult->InfoResultPayload || !loginResult->InfoResultPayload->AccountInfo) return "";
    const auto& device = loginResult->InfoResultPayload->AccountInfo->AndroidDeviceInfo;
    if (!device) return std::nullopt;
    return device->AndroidDeviceId;
}

// Says whether the same call may succeed on a later try, as with a service that is down,
// concurrent edits or a rate limit. A number that is not listed, known or not, gives false.
bool PlayFabLoginController::RetryWorthCode(int errorCode) {
    switch (static_cast<PlayFabErrorCode>(errorCode)) {
        case PlayFabErrorCode::ServiceUnavailable:
        case PlayFabErrorCode::DownstreamServiceUnavailable:
        case PlayFabErrorCode::InvalidAPIEndpoint:
        case PlayFabErrorCode::ConcurrentEditError:
        case PlayFabErrorCode::APIClientRequestRateLimitExceeded:
        case PlayFabErrorCode::OverLimit:
        case PlayFabErrorCode::DataUpdateRateExceeded:
        case PlayFabErrorCode::APIConcurrentRequestLimitExceeded: return true;
        default: return false;
    }
}

}  // namespace Helvanta::PlayFab
