/*
 * Turns the game-services sign-in into a state that the rest of the game can ask for, and ties the
 * player's account and cloud save to it. RegisterLoginEvents subscribes to the service's two
 * outcomes, whose handlers write _loginState; GameCenterLoginInternal starts a sign-in and waits
 * on that same field. The start-up login runs only this wait, while GameCenterLogin also stores
 * the player's choice and then links the account and the cloud save, in that order.
 * RegisterLoginEvents has to run before a sign-in for a reported failure to end the wait.
 */
#include "backend/game/GameCenterServicesSystem.h"

#include <fmt/format.h>

#include "backend/game/DataPointSystem.h"
#include "backend/game/PlayFabLoginSystem.h"
#include "engine/core/reflection/Describe.h"
#include "framework/events/EventsManager.h"
#include "framework/log/BridgeLog.h"
#include "framework/systems/Systems.h"
#include "save/SaveSystem.h"
#include "sdk/core/Core.h"
#include "sdk/datapoints/DataPointService.h"

using namespace Helvanta::GameServices;

DESCRIBE(GameCenterServicesSystem) { type.Base<GameSystem>(); }

namespace {

void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::GAME_FLOW); }

std::string_view Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void GameCenterServicesSystem::AwakeSystem() { _gameServices = Core::GetService<IGameServicesService>(); }

void GameCenterServicesSystem::RegisterLoginEvents() {
    _gameServices = Core::GetService<IGameServicesService>();
    Trace(fmt::format("Game Center Login - RegisterLoginEvents - start {}",
                      Bool(_gameServices && _gameServices->IsInitialized())));
    // Dropping the earlier subscriptions first keeps a repeated call from handling each outcome
    // twice.
    _disposable.Clear();
    if (!_gameServices) return;
    const Ref<GameCenterServicesSystem> self(this);
    _disposable += _gameServices->LogInFailed().Subscribe([self] {
        if (!self) return;
        self->_loginState = LoginState::Fail;
        Trace("Game Center Login - RegisterLoginEvents - FAIL");
    });
    // GameCenterLoggedInEvent is sent from this handler alone, so finding the player already
    // signed in in GameCenterLoginInternal sends none.
    _disposable += _gameServices->LogInSuccessful().Subscribe([self] {
        if (!self) return;
        self->_loginState = LoginState::Success;
        Trace("Game Center Login - RegisterLoginEvents - DONE");
        EventsManager::SendEvent(GameCenterLoggedInEvent{});
    });
}

bool GameCenterServicesSystem::IsLoggedIn() const {
    // The Core checks come first, so that during shutdown the answer is false without a call into
    // the service.
    if (!Core::IsInitialized() || Core::IsDeinitializing() || !_gameServices) return false;
    return _gameServices->IsLoggedIn();
}

std::string GameCenterServicesSystem::GameServiceId() const {
    return IsLoggedIn() ? _gameServices->PlayerID() : std::string();
}

std::string GameCenterServicesSystem::GameServiceAliasId() const {
    if (!IsLoggedIn()) return {};
    const Ref<Helvanta::DataPoints::DataPointService> points =
        Core::GetService<Helvanta::DataPoints::DataPointService>();
    Helvanta::DataPoints::Aliasing::AliasingService* service =
        points ? points->TryGetAliasingService(std::string(SERVICE_NAME)) : nullptr;
    return service ? service->UniqueIdentifier().value_or("") : std::string();
}

bool GameCenterServicesSystem::IsAliased() const {
    // Asks by the service's name; the signed-in player's id is not passed, and no sign-in is
    // checked here.
    return Systems::Get<DataPointSystem>()->HasAlias(std::string(SERVICE_NAME));
}

bool GameCenterServicesSystem::IsLinkedSetting() const {
    // The default of 1 makes a player with no stored choice count as linked; the -1 that
    // GameCenterLogin stores reads as false.
    return Systems::Get<SaveSystem>()->GetInt(PrefsKeysEnum::LinkedGameService, 1) == 1;
}

Task<> GameCenterServicesSystem::GameCenterLoginInternal() {
    if (!_gameServices) _gameServices = Core::GetService<IGameServicesService>();
    const Ref<IGameServicesService> service = _gameServices;
    if (!service) co_return;
    Trace(fmt::format("Game Center Login Internal is loged in {}", Bool(service->IsLoggedIn())));
    if (service->IsLoggedIn()) {
        _loginState = LoginState::Success;
        Trace("Game Center Login Internal - DONE");
        co_return;
    }
    // The reset has to come before LogIn: a Fail left from an earlier attempt would end the wait
    // below at once, and a reset after the call could wipe an outcome already reported.
    _loginState = LoginState::None;
    Trace("Game Center Login Internal - START");
    Trace("Game Center Login Internal - Login");
    service->LogIn();
    // Ends on either reported outcome, or once the service itself says that the player is signed
    // in. In the latter case _loginState can still be None, which is why GameCenterLogin asks
    // IsLoggedIn for the result.
    co_await WaitUntil(
        [this, service] { return _loginState != LoginState::None || (service && service->IsLoggedIn()); });
}

Task<> GameCenterServicesSystem::GameServicesLogin() { co_await GameCenterLoginInternal(); }

Task<> GameCenterServicesSystem::GameCenterLogin() {
    if (!_gameServices || !_gameServices->IsInitialized()) {
        Trace("Game Center Login - game services not intialized");
        co_return;
    }
    Trace("Game Center Login - game services intialized");
    const Ref<SaveSystem> save = Systems::Get<SaveSystem>();
    // Stored as not linked and persisted before the wait, so a game that ends in the middle of the
    // sign-in does not come back with an earlier 1.
    save->SaveInt(PrefsKeysEnum::LinkedGameService, PrefsTypeEnum::LinkedAccounts, -1);
    save->SaveToPersistentLocation();
    Trace("Game Center Login - internal login");
    co_await GameCenterLoginInternal();
    save->SaveInt(PrefsKeysEnum::LinkedGameService, PrefsTypeEnum::LinkedAccounts, IsLoggedIn() ? 1 : -1);
    Trace(fmt::format("Game Center Login - logged {} with id {}", Bool(IsLoggedIn()), GameServiceId()));
    // A signed-in player whose id is "0" keeps the setting of 1 just written, but neither the
    // account nor the cloud save is linked.
    if (IsLoggedIn() && GameServiceId() != "0") {
        Trace("Game Center Login - islogged in intialized");
        // What the cloud save's alias step does for the account: link it to this identity unless it is already.
        const Ref<PlayFabLoginSystem> login = Systems::Get<PlayFabLoginSystem>();
        if (!login->IsLinked()) co_await login->LinkAsync();
        // The cloud save follows the identity: another device's save that it leads to is offered to the player, and
        // if they take it, this fails with DataPointAliasRestart for the caller to start the game again.
        co_await Systems::Get<DataPointSystem>()->AliasGameServices();
        Trace("Game Center Login - got alias data point");
    }
}

Task<> GameCenterServicesSystem::GameCenterLogout(bool disconnectData) {
    // A sign-out that lets go of the data unties the cloud save from the identity first.
    if (disconnectData) co_await Systems::Get<DataPointSystem>()->ClearDataPointAlias();
    // Only the editor can sign out of the platform, and this game never runs in one.
}
