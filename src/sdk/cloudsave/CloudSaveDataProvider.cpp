/*
 * Stores the data layer's text entries in the cloud save service and puts save conflicts before
 * whoever listens. The provider keeps a list of its own keys as one more entry beside the data,
 * either as a JSON array or as text joined by a separator. Initialization waits for the service to
 * be ready, picks the list format and then starts the base class. Writes go to the service at
 * once, but reach the saved game when one of them is persisted. In a conflict both versions are
 * shown as read-only providers, and the listener's choice goes back through the resolver.
 */
#include "sdk/cloudsave/CloudSaveDataProvider.h"

#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/cloudsave/CloudSaveUtility.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::CloudDataProvider {

using CloudSaveInterface::CloudMap;
using CloudSaveInterface::ICloudSaveConflictResolver;
using CloudSaveInterface::ICloudSaveService;
using Data::DataErrorCodes::OperationNotSupported;

DESCRIBE(CloudDataProviderConfigNode) {
    type.Field("useLegacyMetadataIfAvailable", &CloudDataProviderConfigNode::useLegacyMetadataIfAvailable);
}
DESCRIBE(DummyReadOnlyProvider) { type.Base<Data::DictionaryDataProvider>(); }
DESCRIBE(CloudSaveDataProvider) { type.Base<Data::DictionaryDataProvider>(); }

namespace {
constexpr const char* ReadOnly = "Readonly provider, cannot save data.";
}  // namespace

// The key lists.

bool MetadataHandler::IsMetadataAvailable() {
    // MissingKeysID is passed as the default and so comes back when no list is stored. A stored
    // list without keys still counts as available.
    return _service.GetString(MetadataKey, CloudSaveDataProvider::MissingKeysID) !=
           CloudSaveDataProvider::MissingKeysID;
}

std::vector<std::string> MetadataHandler::LoadKeys() {
    std::vector<std::string> keys;
    if (!IsMetadataAvailable()) return keys;
    // With exceptions switched off, malformed text gives a discarded value, which is no array and
    // so ends in the error branch below. Entries of a proper array that aren't strings are
    // skipped.
    const nlohmann::json list = nlohmann::json::parse(_service.GetString(MetadataKey, ""), nullptr, false);
    if (!list.is_array()) {
        Log::Error("The cloud save's key list is damaged; its keys are not listed.");
        return keys;
    }
    for (const nlohmann::json& key : list) {
        if (key.is_string()) keys.push_back(key.get<std::string>());
    }
    return keys;
}

void MetadataHandler::SaveKeys(const std::vector<std::string>& keys) {
    _service.SetString(MetadataKey, nlohmann::json(keys).dump());
}

// The entry's name is built from the data identifier, so providers with different identifiers can
// keep separate lists in one saved game.
LegacyMetadataHandler::LegacyMetadataHandler(ICloudSaveService& service, const std::string& dataIdentifier)
    : _service(service), _key(Strings::Format(MetadataKey, dataIdentifier)) {}

bool LegacyMetadataHandler::IsMetadataAvailable() {
    return _service.GetString(_key, CloudSaveDataProvider::MissingKeysID) != CloudSaveDataProvider::MissingKeysID;
}

std::vector<std::string> LegacyMetadataHandler::LoadKeys() {
    std::vector<std::string> keys;
    if (!IsMetadataAvailable()) return keys;
    const std::string text = _service.GetString(_key, "");
    // Without this check, splitting empty text would give one key with no characters.
    if (text.empty()) return keys;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(MetadataSeparator, start)) != std::string::npos; start = end + 1)
        keys.push_back(text.substr(start, end - start));
    // The last key has no separator after it, so the loop leaves it over. For "k1", separator,
    // "k2", the loop finds the separator at 2, takes "k1" and moves start to 3; this line adds
    // "k2".
    keys.push_back(text.substr(start));
    return keys;
}

void LegacyMetadataHandler::SaveKeys(const std::vector<std::string>& keys) {
    std::string text;
    // The separator goes before each key except the first. Keys must not contain it, since
    // LoadKeys would split them there.
    for (std::size_t i = 0; i < keys.size(); ++i) text += (i ? std::string(1, MetadataSeparator) : "") + keys[i];
    _service.SetString(_key, text);
}

// The read-only side of a conflict.

DummyReadOnlyProvider::DummyReadOnlyProvider(const std::optional<CloudMap>& snapshot) {
    // A side that couldn't be read becomes a provider without entries.
    if (snapshot) _cache = *snapshot;
}

void DummyReadOnlyProvider::IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) {
    if (callback) callback(false, false);
}

void DummyReadOnlyProvider::DeleteProfileData(const std::string&, Data::ResultCallback callback) {
    Report(callback, Data::Failed(OperationNotSupported));
}

void DummyReadOnlyProvider::CanSave(Data::ResultCallback callback) {
    // Reports a completed check whose answer is no, whereas the deleting and persisting calls
    // report a failed operation.
    Report(callback, std::make_shared<Data::DataOperationResult>(false));
}

// Lists the whole snapshot rather than a stored key list, so the entry holding that list and
// values that aren't text appear here too.
std::vector<std::string> DummyReadOnlyProvider::GetAllDataKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : _cache) keys.push_back(entry.first);
    return keys;
}

std::string DummyReadOnlyProvider::GetString(const std::string& key) {
    const auto found = _cache.find(key);
    // Bytes and numbers are no text, so they are treated like a missing key.
    const std::string* text = found == _cache.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

void DummyReadOnlyProvider::SetString(const std::string&, const std::string&) { Log::Warning(ReadOnly); }

void DummyReadOnlyProvider::PersistAll(Data::ResultCallback callback) {
    Log::Warning(ReadOnly);
    Report(callback, Data::Failed(OperationNotSupported));
}

void DummyReadOnlyProvider::PersistSelectedKeys(const std::vector<std::string>&, Data::ResultCallback callback) {
    // The selection doesn't matter, as no key can be saved here.
    PersistAll(std::move(callback));
}

void DummyReadOnlyProvider::PersistKey(const std::string&, Data::ResultCallback callback) {
    PersistAll(std::move(callback));
}

// The provider.

void CloudSaveDataProvider::Initialize(Data::ResultCallback callback) {
    // Kept until initialization ends, which may be much later. Each place that uses it takes it
    // out with std::exchange, so it can't be reported twice.
    _initializeCallback = std::move(callback);
    _service = Core::GetService<ICloudSaveService>();
    if (!_service) {
        return Report(std::exchange(_initializeCallback, {}), Data::Failed(Data::DataErrorCodes::InitializationFailed,
                                                                           "ICloudSaveService could not be found."));
    }
    const Ref<CloudSaveDataProvider> self(this);
    // Subscribed before the ready check because a conflict can arise while the saved game is still
    // being opened, and the service waits only a short time for a subscriber.
    _conflictSubscription =
        _service->SaveConflicted().Subscribe([self](const std::shared_ptr<ICloudSaveConflictResolver>& resolver) {
            if (self) self->OnSaveConflicted(resolver);
        });
    // A service that is already ready may not raise Ready again, so waiting for the event could
    // leave the callback pending.
    if (_service->IsReady()) return OnServiceReady();
    _readySubscription = _service->Ready().Subscribe([self] {
        if (self) self->OnServiceReady();
    });
}

void CloudSaveDataProvider::OnServiceReady() {
    // Dropped first, so that another Ready event doesn't start the provider a second time.
    _readySubscription = {};
    const auto node = Core::Config().GetConfigNode<CloudDataProviderConfigNode>();
    // The setting alone decides the format; without a config node the JSON list is used.
    if (node && node->useLegacyMetadataIfAvailable) {
        _metadataHandler = std::make_unique<LegacyMetadataHandler>(*_service, DataIdentifier());
    } else {
        _metadataHandler = std::make_unique<MetadataHandler>(*_service);
    }
    // Comes last because GetAllDataKeys answers with an empty list as long as there is no handler.
    DictionaryDataProvider::Initialize(std::exchange(_initializeCallback, {}));
}

void CloudSaveDataProvider::Deinitialize() {
    // Ends both subscriptions before the base class shuts down, so no service event reaches a
    // provider that is being closed.
    _readySubscription = {};
    _conflictSubscription = {};
    DictionaryDataProvider::Deinitialize();
}

void CloudSaveDataProvider::IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) {
    if (callback) callback(false, false);
}

void CloudSaveDataProvider::DeleteProfileData(const std::string&, Data::ResultCallback callback) {
    Report(callback, Data::Failed(OperationNotSupported));
}

void CloudSaveDataProvider::CanSave(Data::ResultCallback callback) {
    Report(callback, std::make_shared<Data::DataOperationResult>(_service && _service->IsCloudAvailable()));
}

// Also refreshes _providerKeys, which SetString and DeleteKey search and write back whole. It has
// to run before the first of those calls, or the stored list would be replaced by one holding the
// new keys alone.
std::vector<std::string> CloudSaveDataProvider::GetAllDataKeys() {
    _providerKeys = _metadataHandler ? _metadataHandler->LoadKeys() : std::vector<std::string>();
    return _providerKeys;
}

std::string CloudSaveDataProvider::GetString(const std::string& key) {
    return _service ? _service->GetString(key, "") : std::string();
}

void CloudSaveDataProvider::SetString(const std::string& key, const std::string& value) {
    if (!_service) return;
    // The list is rewritten only for a new key. With [a] loaded, setting b stores [a, b] and then
    // the value; setting b again stores just the value.
    if (_metadataHandler && std::ranges::find(_providerKeys, key) == _providerKeys.end()) {
        _providerKeys.push_back(key);
        _metadataHandler->SaveKeys(_providerKeys);
    }
    _service->SetString(key, value);
}

void CloudSaveDataProvider::DeleteKey(const std::string& key) {
    if (!_service) return;
    // The list is saved again only if the key was in it; the value is removed from the service in
    // either case.
    if (const auto found = std::ranges::find(_providerKeys, key); _metadataHandler && found != _providerKeys.end()) {
        _providerKeys.erase(found);
        _metadataHandler->SaveKeys(_providerKeys);
    }
    _service->RemoveKey(key);
}

void CloudSaveDataProvider::PersistAll(Data::ResultCallback callback) { Persist(std::move(callback)).Forget(); }

Task<> CloudSaveDataProvider::Persist(Data::ResultCallback callback) {
    if (!_service) co_return Report(callback, Data::Failed(Data::DataErrorCodes::CannotSaveData));
    bool committed = false;
    try {
        committed = co_await _service->Synchronize();
    } catch (const std::exception& error) {
        // Nobody is told: the data layer's next save tries again.
        co_return Log::Error(error.what());
    }
    // A commit that was refused is reported as a result holding false, not as a failed operation.
    Report(callback, std::make_shared<Data::DataOperationResult>(committed));
}

void CloudSaveDataProvider::OnSaveConflicted(const std::shared_ptr<ICloudSaveConflictResolver>& resolver) {
    _willCheckDataConflict();
    Data::ConflictingProvidersByProfile providers;
    // This device's version goes first and the cloud's second. Both are copied out of the resolver
    // here, so the providers don't depend on it afterwards.
    providers[CloudSave::CloudSaveUtility::GetSaveProfile()] = {
        std::make_shared<DummyReadOnlyProvider>(resolver->LocalSnapshot()),
        std::make_shared<DummyReadOnlyProvider>(resolver->RemoteSnapshot())};
    // With nobody listening, neither side is chosen, yet the check is still announced as done
    // below.
    if (_dataUpdateConflict.HasSubscribers()) {
        const Ref<CloudSaveDataProvider> self(this);
        // The data in memory is this device's: taking the cloud's copy needs a restart to read it, keeping this
        // device's does not.
        const auto finished = [self](bool remoteChosen) {
            // Called with the side, it returns the callback that later takes the resolver's
            // success. The first argument sent on is true just when the cloud's copy was chosen
            // and accepted; finished(false) gives false whatever the outcome.
            return [self, remoteChosen](bool success) {
                if (self)
                    self->_dataConflictResolutionFinished(success && remoteChosen,
                                                          success ? std::string() : "Conflict resolution failed.");
            };
        };
        _dataUpdateConflict(
            providers,
            Data::ConflictActions{.useCurrent = [resolver, finished] { resolver->UseLocal(finished(false)); },
                                  .useAlternative = [resolver, finished] { resolver->UseRemote(finished(true)); },
                                  .failed = [] { Log::Error("Conflict failed."); }});
    }
    // Marks the end of the check, not of the conflict: the decision may still be open, and
    // _dataConflictResolutionFinished reports it.
    _dataConflictChecked();
}

}  // namespace Helvanta::CloudDataProvider
