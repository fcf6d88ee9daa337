/*
 * Fetches the remote parameters, applies the value under the configured key as a patch to the
 * SDK's settings, and then tells the caller that it is done. Initialize decides when the fetch
 * starts: with waiting on, when the remote config implementation reports itself ready; otherwise
 * once the core is initialized. A fetch that succeeds and one that fails both end in Finish, so
 * the caller hears back either way.
 */
#include "sdk/firebase/FirebaseRemoteConfigHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/config/ConfigTools.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/ServicesFacadeConfigNode.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/ThreadUtility.h"
#include "sdk/firebase/FirebaseService.h"

namespace Helvanta::Firebase {

DESCRIBE(FirebaseRemoteConfigHandler) {}

namespace {

constexpr std::string_view EmptyKeyMessage =
    "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";

}  // namespace

bool FirebaseRemoteConfigHandler::FetchDelayedUntilConsentObtained() const {
    return Core::Config().GetConfigNode<FirebaseRemoteConfigConfigNode>()->delayFetchUntilConsent;
}

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    // Stored before the key is checked, because the empty-key path below may call Finish at once.
    _coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
    _coreDiffKey = Core::Config().GetConfigNode<FirebaseRemoteConfigConfigNode>()->coreDiffKey;
    const bool wait = Core::Config().GetConfigNode<ServicesFacadeConfigNode>()->waitForRemoteConfig;
    if (_coreDiffKey.empty()) {
        // With waiting on, a missing key is an error for the caller and the callback doesn't run.
        // With waiting off it costs a warning, and the callback runs inside this call.
        if (wait) throw std::runtime_error(std::string(EmptyKeyMessage));
        Log::Warning(EmptyKeyMessage);
        return Finish();
    }
    if (wait) {
        Log::Info("Waiting for config.");
        FirebaseWrapper::Firebase().Initialize();
        IFirebaseRemoteConfig& remoteConfig = FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
        // Subscribed before Initialize is called, so a ready event raised during that call still
        // starts the fetch.
        _waiting = remoteConfig.FirebaseRemoteConfigInitializedSuccessful().Subscribe([this] { GetRemoteConfig(); });
        remoteConfig.Initialize();
    } else if (Core::IsInitialized()) {
        GetRemoteConfig();
    } else {
        _waiting = Core::InitializationSucceeded().Subscribe([this] { GetRemoteConfig(); });
    }
}

void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    _waiting.Dispose();
    if (callback) callback();
}

void FirebaseRemoteConfigHandler::ApplyPatchFromRemoteConfig(std::string_view diff) {
    if (!diff.empty()) ConfigTools::ApplyPatch(diff, true);
}

void FirebaseRemoteConfigHandler::GetRemoteConfig() {
    // Dropped first, so that a repeat of the start event can't begin a second fetch.
    _waiting.Dispose();
    Log::Info("Fetching remote config.");
    FirebaseRemoteConfigWrapper::FirebaseRemoteConfig().FetchRemoteConfig(
        [this](const RemoteParameters& parameters) { OnFetched(parameters); }, [this] { OnFetchFailed(); });
}

void FirebaseRemoteConfigHandler::OnFetched(const RemoteParameters& parameters) {
    if (const auto found = parameters.find(_coreDiffKey); found != parameters.end()) {
        ApplyPatchFromRemoteConfig(found->second);
        Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
    } else {
        Log::Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " +
                     _coreDiffKey);
    }
    // A missing key still completes the start; the settings then stay unpatched.
    Finish();
}

void FirebaseRemoteConfigHandler::OnFetchFailed() {
    Log::Error("Downloading Firebase Remote Config failed.");
    Finish();
}

void FirebaseRemoteConfigHandler::Finish() {
    // The exchange empties the member before the call, so a second Finish does nothing and the
    // callback may itself store a new one through Initialize.
    if (const std::function<void()> callback = std::exchange(_coreConfigPatchingCompletedCallback, {})) callback();
}

void RemoteConfigMonoBehaviourHostHandler::InvokeOnMainThread(std::function<void()> callback) {
    if (const Ref<IUpdateHostService> host = Core::GetService<IUpdateHostService>(); host && host->IsInitialized())
        return Utility::ThreadUtility::ExecuteOnMainThread(std::move(callback));
    Engine::Post(std::move(callback));
}

}  // namespace Helvanta::Firebase
