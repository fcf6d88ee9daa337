#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async/Task.h"
#include "engine/core/reflection/Enum.h"
#include "engine/core/rx/Event.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/core/services/CoreService.h"

namespace Helvanta::Firebase {

// The remote parameters: every value is a string, which each reader parses itself.
using RemoteParameters = std::map<std::string, std::string>;
using ParametersCallback = std::function<void(const RemoteParameters&)>;

enum class RemoteConfigEditorMode {
    Disabled = 0,
    UseAndroidConfiguration = 1,
    UseWebglConfiguration = 2,
    UseIosConfiguration = 3
};
DESCRIBE_ENUM(RemoteConfigEditorMode, Disabled, UseAndroidConfiguration, UseWebglConfiguration, UseIosConfiguration);

struct FirebaseRemoteConfigConfigNode : ConfigNode {
    REFLECTED(FirebaseRemoteConfigConfigNode);
    static constexpr std::string_view Key = "core_firebaseRemoteConfig";

    // A fetch waits until the analytics service has the player's consent.
    bool delayFetchUntilConsent = false;
    // The project's data for a run without a phone; a phone has its own.
    RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;
    std::string appId;
    std::string apiKey;
    std::string projectId;
    // The parameter whose value patches the SDK's settings.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";
};

// What the remote parameters' service offers, and what an implementation of it does.
class IFirebaseRemoteConfigEvents {
public:
    virtual ~IFirebaseRemoteConfigEvents() = default;

    virtual Event<>& FirebaseRemoteConfigInitializedSuccessful() = 0;
    virtual Event<RemoteParameters>& RemoteConfigLoadingSucceeded() = 0;
    virtual Event<>& RemoteConfigLoadingFailed() = 0;
    // The whole map, then the keys that changed or went.
    virtual Event<RemoteParameters, std::vector<std::string>>& RemoteConfigUpdated() = 0;

    virtual bool IsRemoteConfigInitialized() const = 0;
    // At least one parameter is known.
    virtual bool IsRemoteConfigLoaded() const = 0;
    virtual bool IsFetching() const = 0;
    // The live map: later fetches change it.
    virtual const RemoteParameters& RemoteConfig() const = 0;

    // The events report how this fetch ended.
    virtual void FetchRemoteConfig() = 0;
    // Either callback may be empty; only that of the outcome runs, once.
    virtual void FetchRemoteConfig(ParametersCallback succeeded, std::function<void()> failed) = 0;
    // Nothing when the fetch failed or was cancelled.
    virtual Task<std::optional<RemoteParameters>> FetchRemoteConfigAsync() = 0;
};

// One implementation runs per process; the service and the settings' patch handler share it.
class IFirebaseRemoteConfig : public IFirebaseRemoteConfigEvents {
public:
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

class IFirebaseRemoteConfigService : public virtual ICoreService, public IFirebaseRemoteConfigEvents {};

// The remote parameters as the first registered implementation speaks for them, made on first use and kept for the
// rest of the run. Throws when the build has none.
struct FirebaseRemoteConfigWrapper {
    static IFirebaseRemoteConfig& FirebaseRemoteConfig();
};

// What a fetch of the parameters answers. Nothing reads it yet.
struct FirebaseRemoteConfigResponse {
    std::map<std::string, std::string> entries;
};

// Passes everything on to the implementation.
class FirebaseRemoteConfigService final : public CoreService, public IFirebaseRemoteConfigService {
    REFLECTED(FirebaseRemoteConfigService);

    Event<>& FirebaseRemoteConfigInitializedSuccessful() override {
        return Implementation().FirebaseRemoteConfigInitializedSuccessful();
    }
    Event<RemoteParameters>& RemoteConfigLoadingSucceeded() override {
        return Implementation().RemoteConfigLoadingSucceeded();
    }
    Event<>& RemoteConfigLoadingFailed() override { return Implementation().RemoteConfigLoadingFailed(); }
    Event<RemoteParameters, std::vector<std::string>>& RemoteConfigUpdated() override {
        return Implementation().RemoteConfigUpdated();
    }
    bool IsRemoteConfigInitialized() const override { return Implementation().IsRemoteConfigInitialized(); }
    bool IsRemoteConfigLoaded() const override { return Implementation().IsRemoteConfigLoaded(); }
    bool IsFetching() const override { return Implementation().IsFetching(); }
    const RemoteParameters& RemoteConfig() const override { return Implementation().RemoteConfig(); }
    void FetchRemoteConfig() override { Implementation().FetchRemoteConfig(); }
    void FetchRemoteConfig(ParametersCallback succeeded, std::function<void()> failed) override {
        Implementation().FetchRemoteConfig(std::move(succeeded), std::move(failed));
    }
    Task<std::optional<RemoteParameters>> FetchRemoteConfigAsync() override {
        return Implementation().FetchRemoteConfigAsync();
    }

private:
    static IFirebaseRemoteConfig& Implementation() { return FirebaseRemoteConfigWrapper::FirebaseRemoteConfig(); }
    void OnInitialize() override { Implementation().Initialize(); }
    void OnDeinitialize() override { Implementation().Deinitialize(); }
};

}  // namespace Helvanta::Firebase
