/*
 * Follows the remote configuration service through one load and hands out its values by key.
 * AwakeSystem listens for the outcome and for updates, and Initialize asks for the fetch; either
 * route ends in OnLoaded or OnFailed, which both drop the outcome subscriptions and keep the one
 * for updates. The parameters themselves stay with the service, so TryGetValue asks it each time
 * instead of relying on what these handlers heard.
 */
#include "config/FirebaseRemoteConfigSystem.h"

#include <fmt/format.h>

#include "engine/core/reflection/Describe.h"
#include "framework/log/BridgeLog.h"
#include "sdk/core/Core.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace Analytics {

DESCRIBE(FirebaseRemoteConfigSystem) { type.Base<GameSystem>(); }

namespace {

using Helvanta::Firebase::IFirebaseRemoteConfigService;
using Helvanta::Firebase::RemoteParameters;

void Trace(std::string_view message) { BridgeLog::Log(message, LogMessageType::NETWORK); }

Ref<IFirebaseRemoteConfigService> Service() { return Core::GetService<IFirebaseRemoteConfigService>(); }

}  // namespace

void FirebaseRemoteConfigSystem::AwakeSystem() {
    const Ref<IFirebaseRemoteConfigService> service = Service();
    // Without a service nothing is subscribed; Initialize then logs an error as well, and
    // TryGetValue throws.
    if (!service) return BridgeLog::LogError("Firebase RemoteConfigSystem has no service", LogMessageType::NETWORK);
    Trace(fmt::format("Firebase RemoteConfigSystem {} {} Awake ", service->IsRemoteConfigInitialized(),
                      service->IsRemoteConfigLoaded()));
    _subscriptions += service->RemoteConfigLoadingFailed().Subscribe([this] { OnFailed(); });
    _subscriptions += service->RemoteConfigLoadingSucceeded().Subscribe(
        [this](const RemoteParameters&) { OnLoaded("Firebase RemoteConfigSystem config loaded async"); });
    _subscriptions +=
        service->RemoteConfigUpdated().Subscribe([](const RemoteParameters&, const std::vector<std::string>&) {
            Trace("Firebase RemoteConfigSystem config updated");
        });
}

void FirebaseRemoteConfigSystem::RemoveSystem() { _subscriptions.Dispose(); }

// The task returned is already complete, so awaiting it says nothing of the outcome. Exceptions
// end in the log, so that a failed request does not stop the caller.
Task<> FirebaseRemoteConfigSystem::Initialize() {
    try {
        Trace("Firebase RemoteConfigSystem FetchRemoteConfigAsync");
        const Ref<IFirebaseRemoteConfigService> service = Service();
        if (!service) throw std::runtime_error("No remote configuration service");
        // These callbacks lead to the same handlers as the subscriptions made in AwakeSystem.
        service->FetchRemoteConfig(
            [this](const RemoteParameters&) { OnLoaded("Firebase RemoteConfigSystem config loaded "); },
            [this] { OnFailed(); });
        Trace("Firebase RemoteConfigSystem FetchRemoteConfigAsync end");
    } catch (const std::exception& error) {
        BridgeLog::LogError("Firebase fetch failed", LogMessageType::NETWORK);
        BridgeLog::LogError(error.what(), LogMessageType::NETWORK);
    }
    return Task<>::Completed();
}

// After the first outcome only the updates are heard.
void FirebaseRemoteConfigSystem::OnLoaded(std::string_view firstLine) {
    Trace(firstLine);
    Trace("Firebase config downloaded");
    KeepOnlyUpdates();
}

void FirebaseRemoteConfigSystem::KeepOnlyUpdates() {
    // Everything is dropped first, the update subscription included, and that one is then made
    // anew. A second call therefore leaves one update subscription, not two.
    _subscriptions.Dispose();
    if (const Ref<IFirebaseRemoteConfigService> service = Service())
        _subscriptions +=
            service->RemoteConfigUpdated().Subscribe([](const RemoteParameters&, const std::vector<std::string>&) {
                Trace("Firebase RemoteConfigSystem config updated");
            });
}

void FirebaseRemoteConfigSystem::OnFailed() {
    Trace("Firebase RemoteConfigSystem config failed ");
    BridgeLog::LogError("Firebase config download failed", LogMessageType::NETWORK);
    KeepOnlyUpdates();
}

// An empty result means either that the configuration is not loaded or that it lacks the key; only
// the log tells the two apart. A missing service is an error and throws.
std::optional<std::string> FirebaseRemoteConfigSystem::TryGetValue(const std::string& key) const {
    const Ref<IFirebaseRemoteConfigService> service = Service();
    if (!service) throw std::runtime_error("No remote configuration service");
    if (service->IsRemoteConfigLoaded()) {
        Trace("Firebase Remote Config get value " + key);
        const RemoteParameters& parameters = service->RemoteConfig();
        if (const auto found = parameters.find(key); found != parameters.end()) return found->second;
        return std::nullopt;
    }
    Trace("Firebase Remote Config not loaded " + key + ": will return null");
    return std::nullopt;
}

}  // namespace Analytics
