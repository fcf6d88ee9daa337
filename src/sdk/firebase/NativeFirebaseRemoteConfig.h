#pragma once

#include <memory>

#include "sdk/firebase/FirebaseRemoteConfigService.h"

namespace Helvanta::Privacy {
class IConsentConsumer;
}

namespace Helvanta::Firebase {

enum class FetchStatus { Ready = 0, Running = 1, Success = 2, Fail = 3, Canceled = 4 };
DESCRIBE_ENUM(FetchStatus, Ready, Running, Success, Fail, Canceled);

// What the phone's side reports of a fetch or of a change made later.
struct FetchData {
    bool Fetched = false;
    std::vector<std::pair<std::string, std::string>> ChangedEntries;
    std::vector<std::string> RemovedKeys;
    std::vector<std::string> ChangedKeys;
};

// How the phone's side answers. Every call arrives on the main thread.
class IFirebaseFetchCallbacksHandler {
public:
    virtual ~IFirebaseFetchCallbacksHandler() = default;
    virtual void OnInitializeSucceeded() = 0;
    virtual void OnFetchSucceeded(FetchData data) = 0;
    virtual void OnFetchFailed(std::string error) = 0;
    virtual void OnValuesUpdated(FetchData data) = 0;
};

// One fetch: it starts once, ends once, and runs the callbacks of its outcome once.
class FirebaseAsyncFetchOperation {
public:
    explicit FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate);

    FetchStatus Status() const { return _status; }
    bool IsRunning() const { return _status == FetchStatus::Running; }
    bool IsCompleted() const;
    Task<std::optional<RemoteParameters>> GetTask() const { return _fetchToken.GetTask(); }

    // Only a Ready operation begins.
    void Start();
    void SignalSuccess(const RemoteParameters& parameters);
    void SignalFail();
    void SignalCanceled();
    // Only while it runs.
    void Cancel();

    Event<RemoteParameters> Succeeded;
    Event<> Failed;
    Event<> Canceled;

private:
    bool Signal(FetchStatus status, std::string_view name, std::optional<RemoteParameters> parameters);
    void ReportEnd();

    TaskCompletionSource<std::optional<RemoteParameters>> _fetchToken;
    std::function<void()> _fetchDelegate;
    FetchStatus _status = FetchStatus::Ready;
    std::vector<Subscription> _callbacks;
    bool _reportsThroughEvents = false;
    // Once, after the callbacks of the outcome.
    std::function<void(FetchStatus)> _ended;
    friend class NativeFirebaseRemoteConfig;
};

// Holds the parameter map, the fetches, the wait for consent and the events; a subclass speaks to the phone's side.
class NativeFirebaseRemoteConfig : public Object, public IFirebaseRemoteConfig, public IFirebaseFetchCallbacksHandler {
    REFLECTED(NativeFirebaseRemoteConfig);

    NativeFirebaseRemoteConfig();
    ~NativeFirebaseRemoteConfig() override;

    Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return _initializedSuccessful; }
    Event<RemoteParameters>& RemoteConfigLoadingSucceeded() override { return _loadingSucceeded; }
    Event<>& RemoteConfigLoadingFailed() override { return _loadingFailed; }
    Event<RemoteParameters, std::vector<std::string>>& RemoteConfigUpdated() override { return _updated; }

    bool IsRemoteConfigInitialized() const override { return _isRemoteConfigInitialized; }
    bool IsRemoteConfigLoaded() const override { return !_remoteConfig.empty(); }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsFetching() const override { return _operation && !_operation->IsCompleted(); }
    const RemoteParameters& RemoteConfig() const override { return _remoteConfig; }

    void Initialize() override;
    void Deinitialize() override;
    void FetchRemoteConfig() override;
    void FetchRemoteConfig(ParametersCallback succeeded, std::function<void()> failed) override;
    Task<std::optional<RemoteParameters>> FetchRemoteConfigAsync() override;

    void OnInitializeSucceeded() override;
    void OnFetchSucceeded(FetchData data) override;
    void OnFetchFailed(std::string error) override;
    void OnValuesUpdated(FetchData data) override;

    // For a test, in place of the analytics service.
    void SetConsentConsumer(Privacy::IConsentConsumer* consumer) {
        _consentConsumer = consumer;
        _consentConsumerGiven = true;
    }

protected:
    virtual void OnInitialize() { OnInitializeSucceeded(); }
    virtual void OnDeinitialize() {}
    // Whether the answer leaves parameters to use.
    virtual bool ParseDataFromResult(const FetchData& data);
    virtual void NativeFetchCall() = 0;

    RemoteParameters& Parameters() { return _remoteConfig; }
    std::string ClassName() const { return std::string(GetType().Name()); }

private:
    FirebaseAsyncFetchOperation& PrepareOperation();
    Task<> AwaitConsent();
    bool HasConsent() const;
    void CancelFetch();

    std::shared_ptr<FirebaseAsyncFetchOperation> _operation;
    bool _delayFetchUntilConsent = false;
    Privacy::IConsentConsumer* _consentConsumer = nullptr;
    bool _consentConsumerGiven = false;
    std::optional<TaskCompletionSource<bool>> _consentSource;
    Subscription _consentWait;
    Subscription _quitWait;
    bool _isRemoteConfigInitialized = false;
    bool _isInitialized = false;
    RemoteParameters _remoteConfig;

    Event<> _initializedSuccessful;
    Event<RemoteParameters> _loadingSucceeded;
    Event<> _loadingFailed;
    Event<RemoteParameters, std::vector<std::string>> _updated;
};

}  // namespace Helvanta::Firebase
