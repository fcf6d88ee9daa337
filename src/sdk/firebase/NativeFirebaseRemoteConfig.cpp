/*
 * Runs the fetches of the remote parameters and keeps the result in one map. A request takes the
 * current FirebaseAsyncFetchOperation or makes a new one, waits for consent if the config asks for
 * it, then starts the subclass's NativeFetchCall. The answer returns through OnFetchSucceeded or
 * OnFetchFailed, which signal the operation and so complete its task and run its callbacks. Later
 * changes bypass the operation and go through OnValuesUpdated straight into the map.
 */
#include "sdk/firebase/NativeFirebaseRemoteConfig.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/privacy/IConsentConsumer.h"

namespace Helvanta::Firebase {

DESCRIBE(FirebaseRemoteConfigConfigNode) {
    using Node = FirebaseRemoteConfigConfigNode;
    type.Base<ConfigNode>()
        .Field("delayFetchUntilConsent", &Node::delayFetchUntilConsent)
        .Field("remoteConfigEditorMode", &Node::remoteConfigEditorMode)
        .Field("appId", &Node::appId)
        .Field("apiKey", &Node::apiKey)
        .Field("projectId", &Node::projectId)
        .Field("coreDiffKey", &Node::coreDiffKey);
}
DESCRIBE(FirebaseRemoteConfigService) {}
DESCRIBE(NativeFirebaseRemoteConfig) {}

namespace {

struct ImplementationSlot {
    std::shared_ptr<IFirebaseRemoteConfig> implementation;
};

}  // namespace

// The first type found that inherits the interface is created once and kept in the engine's slot.
// With no such type this throws and the slot stays empty, so the next call searches again.
IFirebaseRemoteConfig& FirebaseRemoteConfigWrapper::FirebaseRemoteConfig() {
    ImplementationSlot& slot = Engine::Get<ImplementationSlot>();
    if (slot.implementation) return *slot.implementation;
    const std::vector<const ClassType*> types =
        Utility::ReflectionUtility::GetInheritingTypes(typeid(IFirebaseRemoteConfig));
    if (types.empty()) throw std::runtime_error("No Firebase Remote Config implementation found.");
    slot.implementation = types.front()->CreateAs<IFirebaseRemoteConfig>();
    Log::InfoFormat("Created: {0}", types.front()->FullName());
    return *slot.implementation;
}

// The operation

FirebaseAsyncFetchOperation::FirebaseAsyncFetchOperation(std::function<void()> fetchDelegate)
    : _fetchDelegate(std::move(fetchDelegate)) {
    Log::InfoFormat("Created new {0}", "FirebaseAsyncFetchOperation");
}

// Ready is neither running nor completed, so an operation still waiting for consent is shared by
// new requests, and IsFetching already reports it.
bool FirebaseAsyncFetchOperation::IsCompleted() const {
    return _status == FetchStatus::Success || _status == FetchStatus::Fail || _status == FetchStatus::Canceled;
}

void FirebaseAsyncFetchOperation::Start() {
    if (_status != FetchStatus::Ready) return;
    // Set before the delegate runs: an answer given inside that call would otherwise have its
    // final status overwritten with Running.
    _status = FetchStatus::Running;
    Log::InfoFormat("Fetching status change: '{0}'.", "Running");
    _fetchDelegate();
}

bool FirebaseAsyncFetchOperation::Signal(FetchStatus status, std::string_view name,
                                         std::optional<RemoteParameters> parameters) {
    Log::InfoFormat("{0} {1}.", "FirebaseAsyncFetchOperation", name);
    _status = status;
    Log::InfoFormat("Fetching status change: '{0}'.", Enum::Name(status));
    // True only for the first outcome. If a canceled fetch is answered late, this gives false and
    // the Succeeded callbacks stay silent.
    return _fetchToken.TrySetResult(std::move(parameters));
}

void FirebaseAsyncFetchOperation::SignalSuccess(const RemoteParameters& parameters) {
    if (Signal(FetchStatus::Success, "SignalSuccess", parameters)) Succeeded(parameters);
    ReportEnd();
}

void FirebaseAsyncFetchOperation::SignalFail() {
    if (Signal(FetchStatus::Fail, "SignalFail", std::nullopt)) Failed();
    ReportEnd();
}

void FirebaseAsyncFetchOperation::SignalCanceled() {
    if (Signal(FetchStatus::Canceled, "SignalCanceled", std::nullopt)) Canceled();
    ReportEnd();
}

void FirebaseAsyncFetchOperation::ReportEnd() {
    // The function is taken out before it is called, so a second signal, even one from inside it,
    // finds nothing to run.
    if (const std::function<void(FetchStatus)> ended = std::exchange(_ended, {})) ended(_status);
}

void FirebaseAsyncFetchOperation::Cancel() {
    if (IsRunning()) SignalCanceled();
}

// The implementation

NativeFirebaseRemoteConfig::NativeFirebaseRemoteConfig() = default;
NativeFirebaseRemoteConfig::~NativeFirebaseRemoteConfig() = default;

void NativeFirebaseRemoteConfig::Initialize() {
    if (_isInitialized) return;
    // _quitWait first holds the wait for the core and later the quit subscription, so Deinitialize
    // ends whichever is there.
    const auto watchQuit = [this] {
        if (const Ref<IUpdateHostService> host = Core::UpdateHost())
            _quitWait = host->ApplicationQuit.Subscribe([this] { CancelFetch(); });
    };
    if (Core::IsInitialized()) {
        watchQuit();
    } else {
        _quitWait = Core::InitializationSucceeded().Subscribe(watchQuit);
    }
    if (!_consentConsumerGiven) {
        const Ref<Privacy::IConsentConsumer> consumer = Core::GetService<Privacy::IConsentConsumer>();
        _consentConsumer = consumer ? consumer.Get() : nullptr;
    }
    _delayFetchUntilConsent = Core::Config().GetConfigNode<FirebaseRemoteConfigConfigNode>()->delayFetchUntilConsent;
    // Comes last because the default OnInitialize reports success at once, and a listener may then
    // fetch, which needs the consumer and the consent setting.
    OnInitialize();
}

void NativeFirebaseRemoteConfig::Deinitialize() {
    // A running fetch ends first, and its waiters get an empty result. The parameters stay in the
    // map, and the cleared flags let Initialize run again.
    CancelFetch();
    _quitWait.Dispose();
    _isRemoteConfigInitialized = false;
    _isInitialized = false;
    OnDeinitialize();
}

void NativeFirebaseRemoteConfig::CancelFetch() {
    if (_operation) _operation->Cancel();
}

void NativeFirebaseRemoteConfig::OnInitializeSucceeded() {
    Log::InfoFormat("{0} {1}.", ClassName(), "OnInitializeSucceeded");
    _isRemoteConfigInitialized = true;
    _isInitialized = true;
    _initializedSuccessful();
}

FirebaseAsyncFetchOperation& NativeFirebaseRemoteConfig::PrepareOperation() {
    if (_operation && !_operation->IsCompleted()) return *_operation;
    _operation = std::make_shared<FirebaseAsyncFetchOperation>([this] { NativeFetchCall(); });
    return *_operation;
}

bool NativeFirebaseRemoteConfig::HasConsent() const { return _consentConsumer && _consentConsumer->HasConsent(); }

// Waiting fetches share one source and one subscription, both made for the first of them.
Task<> NativeFirebaseRemoteConfig::AwaitConsent() {
    if (!_consentSource) {
        _consentSource.emplace();
        if (_consentConsumer) {
            _consentWait = _consentConsumer->HasConsentChanged.Subscribe([this](bool) {
                if (!HasConsent()) return;
                _consentWait.Dispose();
                // The field is emptied before the source completes, so resumed code that has to
                // wait again gets a new source.
                const TaskCompletionSource<bool> source = *std::exchange(_consentSource, std::nullopt);
                source.TrySetResult(true);
            });
        }
        Log::WarningFormat("{0} Waiting for consent. Fetch will be started when consent is granted.", ClassName());
    }
    return _consentSource->GetTask();
}

Task<std::optional<RemoteParameters>> NativeFirebaseRemoteConfig::FetchRemoteConfigAsync() {
    // The copy keeps this operation alive across the waits, even if a later request replaces
    // _operation.
    const std::shared_ptr<FirebaseAsyncFetchOperation> operation = (PrepareOperation(), _operation);
    if (operation->IsRunning()) co_return co_await operation->GetTask();
    Log::InfoFormat("{0} Called {1}.", ClassName(), "FetchRemoteConfigAsync");
    if (_delayFetchUntilConsent && !HasConsent()) co_await AwaitConsent();
    // Two requests that waited for consent arrive here with the same operation: the first starts
    // it, and for the second Start returns because the status is no longer Ready.
    operation->Start();
    co_return co_await operation->GetTask();
}

void NativeFirebaseRemoteConfig::FetchRemoteConfig(ParametersCallback succeeded, std::function<void()> failed) {
    Log::InfoFormat("{0} {1}.", ClassName(), "FetchRemoteConfig");
    FirebaseAsyncFetchOperation& operation = PrepareOperation();
    // Subscribed before the fetch starts, so an immediate answer reaches these callbacks too.
    if (succeeded) operation._callbacks.push_back(operation.Succeeded.Subscribe(std::move(succeeded)));
    if (failed) operation._callbacks.push_back(operation.Failed.Subscribe(std::move(failed)));
    if (operation.IsRunning()) return;
    // The events tell of every fetch, also of one asked with callbacks, so that a listener who never asks for one
    // still hears of each load.
    if (!std::exchange(operation._reportsThroughEvents, true)) {
        operation._ended = [this](FetchStatus status) {
            if (status == FetchStatus::Success) {
                Log::InfoFormat("{0} {1}.", ClassName(), "OnFirebaseRemoteConfigFetchSuccessful");
                _loadingSucceeded(_remoteConfig);
            } else {
                // A canceled fetch ends here as well, although the operation's Failed callbacks do
                // not run for it.
                Log::InfoFormat("{0} {1}.", ClassName(), "OnFirebaseRemoteConfigFetchFailed");
                _loadingFailed();
            }
        };
    }
    FetchRemoteConfigAsync().Forget();
}

void NativeFirebaseRemoteConfig::FetchRemoteConfig() { FetchRemoteConfig({}, {}); }

void NativeFirebaseRemoteConfig::OnFetchSucceeded(FetchData data) {
    Log::InfoFormat("{0} {1}.", ClassName(), "OnFetchSucceeded");
    if (!_operation) return;
    if (ParseDataFromResult(data)) {
        _operation->SignalSuccess(_remoteConfig);
    } else {
        _operation->SignalFail();
    }
}

// An answer that was not fetched leaves a filled map as it is and counts as success. Otherwise the
// map is replaced, not merged: {a=1} with a fetched {b=2} becomes {b=2}. Without entries the map
// ends up empty and the result is false.
bool NativeFirebaseRemoteConfig::ParseDataFromResult(const FetchData& data) {
    Log::InfoFormat("{0} {1}.", ClassName(), "ParseDataFromResult");
    if (!data.Fetched && !_remoteConfig.empty()) return true;
    _remoteConfig.clear();
    for (const auto& [key, value] : data.ChangedEntries) _remoteConfig[key] = value;
    return !_remoteConfig.empty();
}

void NativeFirebaseRemoteConfig::OnFetchFailed(std::string error) {
    // The defaults stand. A start without the service writes these lines too: the log's list of such lines
    // keeps them from counting as faults.
    Log::ErrorFormat("{0} {1}.", ClassName(), "OnFetchFailed");
    if (!error.empty()) Log::Error(error);
    if (_operation) _operation->SignalFail();
}

void NativeFirebaseRemoteConfig::OnValuesUpdated(FetchData data) {
    // Merged into the map, unlike a fetch. Removals follow the changes, so a key in both lists
    // ends up erased.
    for (const auto& [key, value] : data.ChangedEntries) _remoteConfig[key] = value;
    for (const std::string& key : data.RemovedKeys) _remoteConfig.erase(key);
    // Listeners get each key once, changed ones first: changed a, b and removed b, c give a, b, c.
    std::vector<std::string> keys;
    for (const std::vector<std::string>* list : {&data.ChangedKeys, &data.RemovedKeys})
        for (const std::string& key : *list)
            if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
    Log::InfoFormat("{0} {1}.", ClassName(), "OnFirebaseRemoteConfigUpdate");
    _updated(_remoteConfig, keys);
}

}  // namespace Helvanta::Firebase
