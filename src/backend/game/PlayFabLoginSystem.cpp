#include "backend/game/PlayFabLoginSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "flow/GameFlowSystem.h"
#include "framework/systems/Systems.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"

using namespace Helvanta;
using namespace Helvanta::GameBackend;

DESCRIBE(PlayFabLoginSystem) { type.Base<GameSystem>(); }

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
