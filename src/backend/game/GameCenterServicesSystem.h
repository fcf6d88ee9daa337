#pragma once

#include "engine/core/async/Task.h"
#include "framework/systems/GameSystem.h"
#include "sdk/gameservices/IGameServicesService.h"

// The game's side of the game-services account: follows the sign-in, signs in during start-up and from the settings
// window, remembers the player's choice, and after a sign-in from the settings window links the account to it.
class GameCenterServicesSystem : public GameSystem {
    REFLECTED(GameCenterServicesSystem);

    enum class LoginState { None = 0, Success = 1, Fail = 2 };
    struct GameCenterLoggedInEvent {};
    struct GameCenterLoggedOutEvent {};
    static constexpr std::string_view SERVICE_NAME = "GameCenter";

    void AwakeSystem() override;
    void RemoveSystem() override { _disposable.Dispose(); }

    // Start-up stage of the services: follow the sign-in from here on.
    void RegisterLoginEvents();
    // Start-up sign-in: waits for its outcome, and changes nothing else.
    Task<> GameServicesLogin();
    // The settings window's sign-in. Fails with DataPointAliasRestart when the player took the cloud's save that the
    // identity leads to: the game is to start again on it.
    Task<> GameCenterLogin();
    // The settings window's sign-out; the platform has none outside the editor.
    Task<> GameCenterLogout(bool disconnectData);

    bool IsLoggedIn() const;
    std::string GameServiceId() const;
    // The identity as the cloud save's alias names it; empty while signed out.
    std::string GameServiceAliasId() const;
    // Whether the cloud save carries the alias of this identity.
    bool IsAliased() const;
    bool IsLinkedSetting() const;
    LoginState CurrentLoginState() const { return _loginState; }

private:
    Task<> GameCenterLoginInternal();

    Ref<Helvanta::GameServices::IGameServicesService> _gameServices;
    LoginState _loginState = LoginState::None;
    DisposableGroup _disposable;
};
