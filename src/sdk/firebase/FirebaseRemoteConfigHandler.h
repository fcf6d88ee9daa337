#pragma once

#include "sdk/core/config/IRemoteConfigHandler.h"
#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace Helvanta::Firebase {

// Patches the SDK's settings from the remote parameters: it fetches them once while the core starts, and applies
// the value under the node's key. The core may have its services wait for it.
class FirebaseRemoteConfigHandler final : public Object, public Initialization::IRemoteConfigHandler {
    REFLECTED(FirebaseRemoteConfigHandler);

    bool IsAwaitable() const override { return true; }
    bool FetchDelayedUntilConsentObtained() const;
    bool AllowsForWaitingForRemoteConfigDuringInitialization() const { return !FetchDelayedUntilConsentObtained(); }
    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;
    static void ApplyPatchFromRemoteConfig(std::string_view diff);

private:
    void GetRemoteConfig();
    void OnFetched(const RemoteParameters& parameters);
    void OnFetchFailed();
    void Finish();

    std::string _coreDiffKey;
    std::function<void()> _coreConfigPatchingCompletedCallback;
    Subscription _waiting;
};

// Brings remote-configuration answers to the main thread: through the SDK's frame host once it runs, before that
// through the engine's own queue, which the engine empties every frame.
class RemoteConfigMonoBehaviourHostHandler {
public:
    static void InvokeOnMainThread(std::function<void()> callback);
};

}  // namespace Helvanta::Firebase
