#include "backend/game/PlayFabLoginSystem.h"

#include "backend/game/DataPointSystem.h"
#include "backend/game/GameCenterServicesSystem.h"
#include "backend/game/NetworkSystem.h"
#include "backend/time/TimeSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/ServiceAddress.h"
#include "flow/GameFlowErrors.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"

using namespace Helvanta;
using namespace Helvanta::GameBackend;

DESCRIBE(PlayFabLoginSystem) { type.Base<GameSystem>(); }

namespace {

// How often a start that could not reach the service asks it for the time, to learn that it is back.
constexpr int TimeAskSeconds = 15;

}  // namespace

void PlayFabLoginSystem::PostAwakeSystem() {
    _isLogged = false;
    _isLinked = false;
    _lastLoginResult = nullptr;
    CachedBackendLoginService = Core::GetService<IGameBackendLoginService>();
}

Task<> PlayFabLoginSystem::LoginAsync() {
    // A core restart made a new service, and this start-up logs in afresh.
    CachedBackendLoginService = Core::GetService<IGameBackendLoginService>();
    _isLogged = false;
    _isLinked = false;
    _restartRequired = false;
    _lastLoginResult = nullptr;
    const int startUp = ++_startUps;
    const Ref<IGameBackendLoginService> service = CachedBackendLoginService;
    if (!service) throw std::runtime_error("The SDK has no login service.");

    _lastLoginResult = co_await service->LogInAsync();
    if (_lastLoginResult->IsSuccessful()) {
        _isLogged = true;
        co_await LinkAsync();
        // The restart that the link asked for ends this start-up; its own runs the rest.
        if (_restartRequired) co_await WaitUntilCanceled({});
        co_return;
    }
    Log::Info("Failed to log in with an error:\n" + _lastLoginResult->ErrorMessage());
    _lastLoginResult = co_await service->LogInAsync(service->AnonymousLoginControllerKey());
    // Without a service (offline, or offline by choice) there is nothing to catch up with.
    if (!_lastLoginResult->IsSuccessful() && !NetworkSystem::ForceOfflineMode() &&
        !Engine::Get<ServiceAddress>().Offline())
        LogInWhenTheServiceIsBack(startUp).Forget();
}

Task<> PlayFabLoginSystem::LogInWhenTheServiceIsBack(int startUp) {
    const Ref<PlayFabLoginSystem> self(this);
    const auto overtaken = [self, startUp] { return !self || self->_startUps != startUp || self->_isLogged; };
    // Polled: the cloud save says whether the service answers, though its uploads ask only every few minutes. A start
    // that took the device's clock asks the service for the time meanwhile, a small request, and an answer says the
    // service is back as well: the player is not left out of the cloud for minutes after it returned.
    const Ref<TimeSystem> clock = Systems::Get<TimeSystem>();
    const bool onTheDevicesClock = clock->OnTheDevicesClock();
    const auto back = [clock, onTheDevicesClock] {
        const Ref<GameFlowSystem> flow = Systems::Find<GameFlowSystem>();
        const Ref<DataPointSystem> cloud = Systems::Find<DataPointSystem>();
        const bool answers =
            (cloud && cloud->ReachesTheService()) || (onTheDevicesClock && clock && !clock->OnTheDevicesClock());
        return flow && flow->CurrentGameState() == GameStateEnum::READY && !flow->IsSaving() &&
               flow->IsSavingEnabled() && answers;
    };
    for (int second = 1; !overtaken(); ++second) {
        co_await Delay(1, TimeKind::Real);
        if (!overtaken() && clock && second % TimeAskSeconds == 0) clock->AskTheServiceAgain();
        if (overtaken() || !back()) continue;
        co_await LogInDuringPlay();
        if (!self) co_return;
        // A service that answers the cloud save but not the login is asked again a minute later.
        if (!overtaken()) co_await Delay(60, TimeKind::Real);
    }
}

Task<> PlayFabLoginSystem::LogInDuringPlay() {
    const Ref<PlayFabLoginSystem> self(this);
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    const Ref<IGameBackendLoginService> service = CachedBackendLoginService;
    if (!service) co_return;
    Log::Info("The service answers again: the game logs in.");
    Systems::Get<TimeSystem>()->AskTheServiceAgain();
    // As a sign-in from the settings does: saved on either side, and not while the account under the save changes.
    co_await flow->SaveCurrentGameStateAsync();
    if (!self) co_return;
    flow->SetIsSavingEnabled(false);
    try {
        std::shared_ptr<ILoginResult> result = co_await service->LogInAsync();
        if (!self) co_return;
        if (!result->IsSuccessful()) {
            Log::Info("Failed to log in with an error:\n" + result->ErrorMessage());
            result = co_await service->LogInAsync(service->AnonymousLoginControllerKey());
            if (!self) co_return;
        }
        _lastLoginResult = result;
        if (result->IsSuccessful()) {
            _isLogged = true;
            co_await LinkAsync();
            // The link switched to the account that owns the identity: the game starts again on it.
            if (!self || _restartRequired) co_return;
            const Ref<GameCenterServicesSystem> gameServices = Systems::Get<GameCenterServicesSystem>();
            if (gameServices->IsLoggedIn() && gameServices->GameServiceId() != "0")
                co_await Systems::Get<DataPointSystem>()->AliasGameServices();
        }
    } catch (const GameFlowErrorException& error) {
        if (error.Error == GameFlowErrors::DataPointAliasRestart) {
            // The identity leads to another device's save, which the player chose: the game starts again on it.
            Log::Info("The cloud's save was chosen: the game starts again.");
            Systems::Get<NetworkSystem>()->DeinitializeClient();
            Core::Deinitialize([flow] { Engine::Post([flow] { flow->Preload(); }); });
            co_return;
        }
        Log::Warning(std::string("The login during play failed: ") + error.what());
    } catch (...) {
        // Whatever else failed, the game goes on saving.
        flow->SetIsSavingEnabled(true);
        throw;
    }
    flow->SetIsSavingEnabled(true);
}

Task<> PlayFabLoginSystem::LinkAsync() {
    const Ref<IGameBackendLoginService> service = CachedBackendLoginService;
    if (!service) throw std::runtime_error("The SDK has no login service.");
    const Ref<PlayFabLoginSystem> self(this);
    const std::shared_ptr<IAccountLinkResult> result = co_await service->LinkAsync(
        [self](std::shared_ptr<IAccountLinkConflict> conflict) {
            if (self) self->OnAccountLinkConflict(conflict);
        },
        [self](std::shared_ptr<IAccountLinkConflictResolutionStatus> status) {
            if (self) self->OnAccountLinkConflictResolved(status);
        });
    if (result->IsSuccessful()) {
        Log::Info("Account was linked successfully." + service->CurrentLoginControllerKey());
        _isLinked = true;
        for (const std::function<void()>& handler : std::vector(OnLoginSuccesChanged)) handler();
    } else {
        Log::Info("Failed to link account with an error:\n" + result->ErrorMessage());
    }
    if (_restartRequired) RestartThroughPreloading();
}

void PlayFabLoginSystem::OnAccountLinkConflict(const std::shared_ptr<IAccountLinkConflict>& conflict) {
    conflict->UseAlternativeAccount();
}

void PlayFabLoginSystem::OnAccountLinkConflictResolved(
    const std::shared_ptr<IAccountLinkConflictResolutionStatus>& status) {
    // Not here: the link that reported this has yet to end.
    if (status->IsCoreRestartRequired()) _restartRequired = true;
}

void PlayFabLoginSystem::RestartThroughPreloading() {
    Log::Info("The account changed: the game starts again.");
    const Ref<GameFlowSystem> flow = Systems::Get<GameFlowSystem>();
    // Posted, because the start-up that linked has yet to end.
    Core::Deinitialize([flow] {
        Engine::Post([flow] {
            if (flow) flow->Preload();
        });
    });
}
