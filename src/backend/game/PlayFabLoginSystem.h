#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "sdk/gamebackend/IGameBackendLoginService.h"

// The game's login: once per start it logs in, falls back to the device's own login when that fails, links the
// account to the game-services identity, and settles every link conflict without asking the player, in favour of the
// account that already owns the identity. A switch to that account restarts the start-up, which logs in again. A
// start-up that could not reach the service plays on without an account, and logs in once its cloud save reaches it.
class PlayFabLoginSystem : public GameSystem {
    REFLECTED(PlayFabLoginSystem);

    void PostAwakeSystem() override;

    // Start-up: logs in, and links after a successful first login.
    Task<> LoginAsync();
    // Links the default identity; a failure is logged and leaves IsLinked as it was.
    Task<> LinkAsync();
    void OnAccountLinkConflict(const std::shared_ptr<Helvanta::GameBackend::IAccountLinkConflict>& conflict);
    void OnAccountLinkConflictResolved(
        const std::shared_ptr<Helvanta::GameBackend::IAccountLinkConflictResolutionStatus>& status);

    bool IsLogged() const { return _isLogged; }
    bool IsLinked() const { return _isLinked; }
    const std::shared_ptr<Helvanta::GameBackend::ILoginResult>& LastLoginResult() const { return _lastLoginResult; }
    // Raised after every successful link.
    std::vector<std::function<void()>> OnLoginSuccesChanged;

    Ref<Helvanta::GameBackend::IGameBackendLoginService> CachedBackendLoginService;

private:
    // The account switch takes effect through a new start-up, once the link has ended.
    void RestartThroughPreloading();
    // After a start-up whose login could not reach the service: once the game plays and the service answers again
    // (its cloud save reached it, or its clock was taken from it), the login, its link and the cloud save's tie to
    // the game-services identity follow, as the start-up's would have.
    Task<> LogInWhenTheServiceIsBack(int startUp);
    Task<> LogInDuringPlay();

    std::shared_ptr<Helvanta::GameBackend::ILoginResult> _lastLoginResult;
    bool _isLogged = false;
    bool _isLinked = false;
    bool _restartRequired = false;
    // Counts the start-ups, so that a catch-up that a later start-up overtook gives up.
    int _startUps = 0;
};
