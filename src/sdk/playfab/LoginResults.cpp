/*
 * Fills the result objects for logins, links and profile lookups, and settles account link
 * conflicts. PlayFab data is kept in optionals and handed out as std::any, so a caller gets an
 * empty any where nothing came back. In a conflict the current profile is read from the login
 * already held, while the alternative one takes a real login to the other account, followed by a
 * new login to the current one.
 */
#include "sdk/playfab/LoginResults.h"

#include "engine/core/Engine.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/playfab/PlayFabLoginController.h"
#include "sdk/playfab/PlayFabLoginService.h"

namespace Helvanta::PlayFab {
namespace {

// Logs in to the controller's account on the side, then logs the player in again where they were.
Task<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>> ProfileOf(Ref<PlayFabLoginController> controller) {
    Log::InfoFormat("Get player profile for id '{0}'", controller->ToString());
    ::PlayFab::PlayFabClient& client = Engine::Get<::PlayFab::PlayFabClient>();
    // Focus time collection is off while the side login runs. The earlier setting is put back
    // afterwards, not a plain true, so a client that had it off keeps it off.
    const bool collectFocusTime = std::exchange(client.CollectFocusTime, false);
    // The side login gets a context of its own. Passing false for autoLinkState keeps FinishLogin
    // from setting the linked flag and from linking this device to the other account.
    const std::shared_ptr<LoginResult> aside =
        co_await controller->Login(std::make_shared<::PlayFab::PlayFabAuthenticationContext>(), false);
    client.CollectFocusTime = collectFocusTime;
    // The player's own login has to come after the side login, so that the current controller is
    // the last one to log in. Its outcome does not change the profile returned.
    if (const Ref<PlayFabLoginService> service = Core::GetService<PlayFabLoginService>()) {
        if (const Ref<PlayFabLoginController> current = service->CurrentLoginController()) co_await current->Login();
    }
    // A failed side login has no PlayFabLoginResult, which gives a result without a profile and
    // with an empty display name.
    co_return std::make_shared<PlayerProfileLoginResult>(aside->PlayFabLoginResult);
}

}  // namespace

std::any LoginResult::GameBackendLoginResult() const {
    return PlayFabLoginResult ? std::any(*PlayFabLoginResult) : std::any();
}

std::any LoginResult::GameBackendLoginError() const {
    return PlayFabLoginError ? std::any(*PlayFabLoginError) : std::any();
}

void LoginResult::SetPlayFabLoginError(::PlayFab::PlayFabError error) {
    Message = error.ErrorMessage;
    PlayFabLoginError = std::move(error);
}

std::shared_ptr<AccountLinkResult> AccountLinkResult::Success() {
    auto result = std::make_shared<AccountLinkResult>();
    result->Successful = true;
    return result;
}

std::shared_ptr<AccountLinkResult> AccountLinkResult::Failure(::PlayFab::PlayFabError error) {
    auto result = std::make_shared<AccountLinkResult>();
    result->SetPlayFabLinkError(std::move(error));
    return result;
}

std::any AccountLinkResult::GameBackendAuthenticationError() const {
    return PlayFabLinkError ? std::any(*PlayFabLinkError) : std::any();
}

void AccountLinkResult::SetPlayFabLinkError(::PlayFab::PlayFabError error) {
    Message = error.ErrorMessage;
    PlayFabLinkError = std::move(error);
}

PlayerProfileLoginResult::PlayerProfileLoginResult(const std::optional<::PlayFab::LoginResult>& loginResult)
    : Login(loginResult) {
    if (loginResult && loginResult->InfoResultPayload) Profile = loginResult->InfoResultPayload->PlayerProfile;
    if (Profile) _displayName = Profile->DisplayName;
}

std::any PlayerProfileLoginResult::GameBackendPlayerProfile() const {
    return Profile ? std::any(*Profile) : std::any();
}

std::any PlayerProfileLoginResult::GameBackendLoginResult() const { return Login ? std::any(*Login) : std::any(); }

void AccountLinkConflict::Resolve(const Action& action) {
    // The action runs before the conflict counts as resolved, and an unset action still leaves it
    // resolved.
    if (action) action();
    _isResolved = true;
}

Task<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>> AccountLinkConflict::GetCurrentPlayerProfileAsync() {
    const Ref<PlayFabLoginService> service = Core::GetService<PlayFabLoginService>();
    const Ref<PlayFabLoginController> current = service ? service->CurrentLoginController() : nullptr;
    std::optional<::PlayFab::LoginResult> login;
    if (current) login = current->GetLoginResult();
    return Task<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>>::FromResult(
        std::make_shared<PlayerProfileLoginResult>(login));
}

Task<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>> AccountLinkConflict::GetAlternativePlayerProfileAsync() {
    if (!AlternativePlayLoginController)
        return Task<std::shared_ptr<GameBackend::IPlayerProfileLoginResult>>::FromResult(
            std::make_shared<PlayerProfileLoginResult>(std::nullopt));
    return ProfileOf(AlternativePlayLoginController);
}

}  // namespace Helvanta::PlayFab
