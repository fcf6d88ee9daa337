#include "sdk/datapoints/CachedDataPointDataProvider.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/core/async/Worker.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "engine/net/NetWorker.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/Device.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/data/IDataService.h"
#include "sdk/data/conflicts/DataConflict.h"
#include "sdk/datapoints/DataPointService.h"

namespace Helvanta::DataPoints {

DESCRIBE(CachedDataPointDataProvider) {
    type.Base<DataPointDataProvider>().FormerName("DataPointProvider.CachedDataPointDataProvider");
}

using Data::ResultCallback;

namespace {

constexpr const char* Class = "CachedDataPointDataProvider";

KeyValueStore& Store() { return Engine::Get<KeyValueStore>(); }

Configuration::CachedDataPointDataProviderConfiguration Settings() {
    const auto node = Core::Config().GetConfigNode<Configuration::DataPointConfigNode>();
    return node ? node->cachedDataPointDataProviderConfiguration
                : Configuration::CachedDataPointDataProviderConfiguration{};
}

// The codes that the backend answers with: its requests' (100 to 199) and its data points' (800 to 899). The others are
// the client's own: no network, no answer, an answer that could not be read, a session that could not start.
bool IsRefusalOfTheService(int code) { return (code >= 100 && code < 200) || (code >= 800 && code < 900); }

// Without the locale's lookup, which costs more than the rest of the list.
constexpr bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A digest as a member of the JSON list, as a JSON writer makes it; a digest is hexadecimal, and only another needs
// escaping.
std::string DigestEntry(const std::string& digest) {
    if (!std::ranges::all_of(digest, IsHexDigit)) return nlohmann::json(digest).dump();
    std::string entry;
    entry.reserve(digest.size() + 2);
    entry += '"';
    entry += digest;
    entry += '"';
    return entry;
}

// Into the room of the list it replaces, which is as long once the list is full.
void WriteDigestList(const std::vector<std::string>& entries, std::string& text) {
    text = "[";
    for (const std::string& entry : entries) {
        if (text.size() > 1) text += ',';
        text += entry;
    }
    text += ']';
}

// A document kept on the device, read as a data point's is, without asking the service.
class KeptDocumentDataProvider final : public DataPointDataProvider {
public:
    explicit KeptDocumentDataProvider(std::shared_ptr<DataPointResponseData> document)
        : _document(std::move(document)) {}

protected:
    void InitializeInternal(bool, ResultCallback callback) override {
        JoinInitialization(std::move(callback));
        ApplyData(_document, false);
        FinishInitialization(Result(true));
    }

private:
    std::shared_ptr<DataPointResponseData> _document;
};

}  // namespace

CachedDataPointDataProvider::CachedDataPointDataProvider() : _localCopy(*this), _providerKeysCache(_localCopy) {}

std::string CachedDataPointDataProvider::LocalCopy::GetString(const std::string& key) { return Store().GetString(key); }

void CachedDataPointDataProvider::LocalCopy::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

void CachedDataPointDataProvider::LocalCopy::DeleteKey(const std::string& key) { Store().DeleteKey(key); }

bool CachedDataPointDataProvider::HasInternet() { return Device::IsNetworkReachable(); }

bool CachedDataPointDataProvider::SaveToServer() {
    if (_saveToServer) return *_saveToServer;
    IDataPointParametersProvider* parameters = ParametersProvider();
    const bool configured = Settings().defaultSaveToServer;
    if (!parameters) return configured;
    _saveToServer =
        parameters->ContainsParameter(SaveToServerKey()) ? parameters->GetBoolParameter(SaveToServerKey()) : configured;
    return *_saveToServer;
}

void CachedDataPointDataProvider::SetSaveToServer(bool value) {
    IDataPointParametersProvider* parameters = ParametersProvider();
    if (!parameters) return;
    parameters->SetAndSaveBoolParameter(SaveToServerKey(), value, {});
    _saveToServer = value;
}

bool CachedDataPointDataProvider::MaySendToServer() {
    return HasInternet() && SaveToServer() && !_isResolvingCacheConflict;
}

void CachedDataPointDataProvider::InitializeInternal(bool readOnly, ResultCallback callback) {
    if (!ParametersProvider()) SetParametersProvider(std::make_shared<ContainerDataPointParametersProvider>(*this));
    _wasInitialized = IsInitialized();
    if (HasInternet() && SaveToServer() && (IsInitialized() || !Settings().forceOfflineInitialization))
        return InitializeOnline(readOnly, std::move(callback));
    JoinInitialization(std::move(callback));
    InitializeOffline(NoInternet);
}

void CachedDataPointDataProvider::InitializeOffline(int dataPointCode) {
    GoOffline();
    DataPointDataProvider::OnInitializationFinished(
        Result(true, "initialized_without_internet", "Data point was initialized in offline mode.", dataPointCode));
}

void CachedDataPointDataProvider::OnInitializationFinished(const std::shared_ptr<DataPointOperationResult>& result) {
    if (result->IsSuccess()) {
        _isOffline = false;
        return DataPointDataProvider::OnInitializationFinished(result);
    }
    Log::InfoFormat("Online data point initialization failed with error '{0}'", result->DataPointErrorCode);
    if (Settings().initializeOnFailedServerConnection) return InitializeOffline(result->DataPointErrorCode);
    DataPointDataProvider::OnInitializationFinished(result);
}

bool CachedDataPointDataProvider::SetAsideDamagedCopy() {
    // The device writes keys of printable UTF-8 text alone into the copy's index: other bytes were damaged on the
    // disk. Such an index lists no entry of the copy, and no document could carry its keys up.
    const std::string indexKey = _providerKeysCache.GetProfileMetadataKey();
    if (!std::ranges::all_of(_providerKeysCache.Keys(), [](const std::string& key) {
            return Strings::IsUtf8(key) && std::ranges::none_of(key, [](char c) {
                       const auto byte = static_cast<unsigned char>(c);
                       return byte < 0x20 || byte == 0x7f;
                   });
        })) {
        Log::ErrorFormat(
            "Cannot read the stored data of container '{0}': its key index '{1}' on the device is damaged. "
            "It is kept aside as '{2}', and the server's copy is taken.",
            DataIdentifier(), indexKey, indexKey + DamagedSuffix);
        Store().SetString(indexKey + DamagedSuffix, Store().GetString(indexKey));
        _providerKeysCache.Reset();
        return true;
    }
    const bool asJson = SerializationFormat() == Data::Configuration::SerializationFormat::Json;
    bool damaged = false;
    for (const std::string& key : _providerKeysCache.Keys()) {
        const std::string stored = CreateProfileString(key);
        const std::string text = Store().GetString(stored);
        // The device writes UTF-8 text alone here, and JSON objects in the JSON format: other bytes were damaged on
        // the disk, and a document could not carry them.
        if (Strings::IsUtf8(text) && (!asJson || nlohmann::json::parse(text, nullptr, false).is_object())) continue;
        Log::ErrorFormat(
            "Cannot read the stored data of container '{0}': its copy of '{1}' on the device is damaged. "
            "It is kept aside as '{2}', and the server's copy is taken.",
            DataIdentifier(), stored, stored + DamagedSuffix);
        Store().SetString(stored + DamagedSuffix, text);
        damaged = true;
    }
    return damaged;
}

void CachedDataPointDataProvider::SetAsideDamagedAgreedDocument() {
    // The document last held alike with the server, damaged on the disk: it is kept aside and forgotten. Without it a
    // start asks the player where it could have known the answer, and loses nothing.
    const std::string key = AgreedDocumentKey();
    const std::string text = Store().GetString(key);
    if (text.empty() || nlohmann::json::parse(text, nullptr, false).is_object()) return;
    Log::ErrorFormat(
        "Cannot read the stored data of container '{0}': the document it last held alike with the server, '{1}' on "
        "the device, is damaged. It is kept aside as '{2}'.",
        DataIdentifier(), key, key + DamagedSuffix);
    Store().SetString(key + DamagedSuffix, text);
    Store().DeleteKey(key);
}

bool CachedDataPointDataProvider::LocalCopyEquals(const DataPointResponseData& document) {
    const std::vector<std::string>& keys = _providerKeysCache.Keys();
    if (keys.empty())
        return std::ranges::none_of(document.contents.items(), [](const auto& member) {
            return member.key() != DataPointResponseData::SignatureKey;
        });
    return std::ranges::all_of(keys, [&](const std::string& key) {
        const std::string stored = CreateProfileString(key);
        return MemberText(document.contents, stored) == Store().GetString(stored);
    });
}

void CachedDataPointDataProvider::UpdateData(const std::shared_ptr<DataPointResponse>& reply, bool canApplyData,
                                             bool invokeDataUpdateEvent) {
    if (!canApplyData) return DataPointDataProvider::UpdateData(reply, false, invokeDataUpdateEvent);
    const bool notify = invokeDataUpdateEvent && !_wasInitialized;
    const DataPointResponseData& document = *reply->data;
    SetAsideDamagedAgreedDocument();
    const bool damaged = SetAsideDamagedCopy();
    // A copy that is the server's document still, as a start ended before the game settled against it left it, is no
    // save of this device either: a later document of the server's takes its place in the same way, and the save
    // check decides against the game's own save, never a conflict with the older document as this device's side.
    const bool stale = !damaged && CopyIsTheServers() && !LocalCopyEquals(document);
    if (stale) Log::InfoFormat("{0} {1} the copy is an older document of the server's.", Class, "UpdateData");
    if (damaged || stale) {
        // The device's copy is no whole save any more: the server's document is, and it becomes the copy, marked as
        // the server's in the same write.
        Store().SetString(ServersCopyKey(), document.dataPointId);
        const Ref<CachedDataPointDataProvider> self(this);
        return OverrideCache(document, false, [self, reply, notify](bool) {
            if (!self) return;
            self->ApplyData(reply->data, notify);
            self->FinishInitialization(Result(true));
        });
    }
    const bool equal = LocalCopyEquals(document);
    const auto apply = [&](bool withEvent) {
        // A copy that is the server's, as a start ended before the game settled against it left it, is not yet held
        // alike: the game's own save may be ahead of it, or behind.
        if (!CopyIsTheServers())
            KeepAgreedDocument(document.dataPointId, document.contents.dump(), document.lastUpdateTimestamp);
        ApplyData(reply->data, withEvent);
        FinishInitialization(Result(true));
    };
    TakeLaterSyncStamp(document);
    if (document.lastUpdateTimestamp != ParametersProvider()->LastUpdateTimestamp() &&
        std::ranges::count(SentDigests(), Hash::Sha256(document.contents.dump())) > 0) {
        // The server holds what this device sent, though the answer never came: nobody else saved since.
        Log::InfoFormat("{0} {1} the last upload reached the server.", Class, "UpdateData");
        ParametersProvider()->SetLastUpdateTimestamp(document.lastUpdateTimestamp);
    }
    if (document.lastUpdateTimestamp == ParametersProvider()->LastUpdateTimestamp()) {
        // Changes made offline since the last synchronisation go up.
        return equal ? apply(false) : PushLocalCopy(reply, {});
    }
    if (document.lastUpdateTimestamp == 0 && document.contents.empty()) return PushLocalCopy(reply, {});
    if (equal) return apply(notify);
    OpenConflict(reply);
}

void CachedDataPointDataProvider::OpenConflict(const std::shared_ptr<DataPointResponse>& reply) {
    // Until the player decides, the device's copy is what the game plays on; whoever waited for the start hears of
    // the conflict as open.
    const bool openBefore = std::exchange(_isResolvingCacheConflict, true);
    FinishInitialization(Result(false, "datapoint_update_failed", "", FailedToApplyData));
    if (openBefore) return;
    Log::InfoFormat("{0} {1} detected conflict between cache and remote data.", Class, "UpdateData");
    const Ref<Data::IDataService> data = Core::Data();
    if ((!data || !data->IsResolvingConflict()) && !IsResolvingConflict()) return RaiseConflict(reply);
    const Ref<CachedDataPointDataProvider> self(this);
    _waitForResolution = data->DataConflictResolutionFinished().Subscribe(
        [self](const std::shared_ptr<Data::DataConflictResolutionStatus>& status) {
            if (!self) return;
            self->_waitForResolution = {};
            if (status->IsCoreRestartRequired()) return;
            // The reply was read before that resolution ended, which may have written the cloud since (the upload of
            // a side kept, say): the player is asked about the cloud as it is now, or not at all if it agrees.
            self->_isResolvingCacheConflict = false;
            self->GoOnline({});
        });
}

void CachedDataPointDataProvider::RaiseConflict(const std::shared_ptr<DataPointResponse>& reply) {
    _waitForResolution = {};
    StartDataConflictCheck();
    auto alternative = std::make_shared<DataPointDataProvider>();
    alternative->ForceUseCurrentSession = true;
    alternative->SetDataPointId(reply->data->dataPointId);
    alternative->SetDataIdentifier(DataIdentifier());
    alternative->SetProfileIdentifier(ProfileIdentifier());
    alternative->SetSerializationFormat(SerializationFormat());
    Data::ConflictingProvidersByProfile providers;
    providers[ProfileIdentifier()] = {Shared<CachedDataPointDataProvider>(), alternative};

    const Ref<CachedDataPointDataProvider> self(this);
    Data::ConflictActions actions;
    actions.useCurrent = [self, reply] {
        if (!self) return;
        self->_isResolvingCacheConflict = false;
        const auto answered = [self](bool pushed) {
            if (!self) return;
            self->FinishConflict(false, pushed ? "" : "Failed to override DataPoint with cache.");
            if (pushed) return;
            // Another device saved while the player chose: its save is read now, and the player asked again with it,
            // rather than at this device's next save.
            if (self->_lastPushWasBlocked) return self->GoOnline({});
            // The side kept stays on the device, and the player hears so now rather than at the next upload a
            // minute on, as of any upload that never reaches the service.
            if (self->_lastPushMissedTheService) self->UploadMissedTheService();
        };
        // The push goes once: a service out of reach is heard of as the window closes, not a retry or two later.
        self->PushLocalCopy(reply, answered, true);
    };
    actions.useAlternative = [self, reply] {
        if (!self) return;
        // The copy is the server's document until the game's own save is settled against it, at the start that
        // loads it. A later document that the start reads is the same side played on by the other device, as this
        // device saves nothing meanwhile: it takes the place of this one, and the save check asks only where the
        // game's own save moved on.
        self->ReplaceByServerCopy(*reply->data, true, [self](bool overridden) {
            if (!self) return;
            // Only a copy that was really taken asks for the reload; a failed one leaves the device's data.
            self->FinishConflict(overridden,
                                 overridden ? "" : "Failed to override cache with Data Point response data.");
        });
    };
    actions.failed = [self] {
        if (!self) return;
        self->FinishInitialization(Result(false, "datapoint_update_failed", "", FailedToApplyData));
        self->FinishConflict(false, "External conflict resolution failure.");
    };
    ResolveDataPointConflict(providers, actions);
    FinishDataConflictCheck();
}

void CachedDataPointDataProvider::FinishConflict(bool coreRestartRequired, const std::string& error) {
    _isResolvingCacheConflict = false;
    FinishDataConflictResolution(coreRestartRequired, error);
}

void CachedDataPointDataProvider::PushLocalCopy(const std::shared_ptr<DataPointResponse>& reply,
                                                std::function<void(bool)> completion, bool playerWaits) {
    nlohmann::json contents = nlohmann::json::object();
    const bool asJson = SerializationFormat() == Data::Configuration::SerializationFormat::Json;
    for (const std::string& key : _providerKeysCache.Keys()) {
        const std::string stored = CreateProfileString(key);
        const std::string text = Store().GetString(stored);
        if (asJson) {
            nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
            contents[stored] = parsed.is_object() ? std::move(parsed) : nlohmann::json::object();
        } else {
            contents[stored] = text;
        }
    }
    reply->data->contents = std::move(contents);
    const Ref<CachedDataPointDataProvider> self(this);
    // The first start of the provider waits for this push, and the game's start with it.
    const bool starting = !IsInitialized();
    UpdateDataPoint(
        *reply->data,
        [self, reply, completion, starting](std::shared_ptr<DataPointResponse> update) {
            if (!self) return;
            self->_lastPushWasBlocked = !update->isSuccessful && update->error == UpdateBlockedByServer;
            self->_lastPushMissedTheService =
                !update->isSuccessful && !IsRefusalOfTheService(update->error) && update->error != DocumentNotWritten;
            if (!update->isSuccessful) {
                self->FinishInitialization(
                    Result(false, "datapoint_update_failed", update->errorMessage.value_or(""), FailedToApplyData));
                if (completion) completion(false);
                return;
            }
            if (update->sentContents)
                self->KeepAgreedDocument(reply->data->dataPointId, *update, update->data->lastUpdateTimestamp);
            reply->data->signature = update->data->signature;
            reply->data->lastUpdateTimestamp = update->data->lastUpdateTimestamp;
            self->ParametersProvider()->SetAndSaveLastUpdateTimestamp(
                update->data->lastUpdateTimestamp,
                [self, reply, completion](bool stored) {
                    if (!self) return;
                    if (stored) {
                        self->ApplyData(reply->data, false);
                        self->FinishInitialization(Result(true));
                    } else {
                        self->FinishInitialization(Result(false, "datapoint_update_failed", "", FailedToApplyData));
                    }
                    if (completion) completion(stored);
                },
                starting);
            if (starting) FlushForTheStart();
        },
        starting, !playerWaits);
}

void CachedDataPointDataProvider::FlushForTheStart() {
    // The start waits for what was just saved at once: it goes to the disk now, on the main thread, and the start goes
    // on in this frame instead of a frame later, when a worker's write would be handed back. A store that a writer
    // holds waits for it, as ever.
    Store().FlushWhenWhole({});
}

void CachedDataPointDataProvider::OverrideCache(const DataPointResponseData& document, bool heldAlike,
                                                std::function<void(bool)> completion) {
    ++*_copyWrites;
    // The store keeps a write that did not land for the next one: where this one cannot be written, everything it
    // replaces goes back as it was, or the copy would turn into the cloud's document behind the game's back.
    auto before = std::make_shared<std::vector<std::pair<std::string, std::optional<KeyValueStore::Value>>>>();
    const auto keep = [&before](const std::string& key) {
        const KeyValueStore::Value* value = Store().Find(key);
        before->emplace_back(key, value ? std::optional(*value) : std::nullopt);
    };
    keep(_providerKeysCache.GetProfileMetadataKey());
    for (const std::string& key : _providerKeysCache.Keys()) keep(CreateProfileString(key));
    for (const auto& [key, value] : document.contents.items())
        if (key != DataPointResponseData::SignatureKey) keep(key);
    if (heldAlike)
        for (const std::string& key : {AgreedDocumentKey(), AgreedDataPointKey(), AgreedStampKey()}) keep(key);
    for (const std::string& key : std::vector<std::string>(_providerKeysCache.Keys())) {
        Store().DeleteKey(CreateProfileString(key));
        _providerKeysCache.RemoveExistingKey(key);
    }
    std::vector<std::string> members;
    for (const auto& [key, value] : document.contents.items())
        if (key != DataPointResponseData::SignatureKey) members.push_back(key);
    std::ranges::sort(members);
    for (const std::string& member : members) {
        _providerKeysCache.AddNewKey(StripProfileString(member));
        Store().SetString(member, MemberText(document.contents, member));
    }
    _providerKeysCache.SetKeys();
    if (heldAlike) KeepAgreedDocument(document.dataPointId, document.contents.dump(), document.lastUpdateTimestamp);
    const Ref<CachedDataPointDataProvider> self(this);
    const std::int64_t timestamp = document.lastUpdateTimestamp;
    Store().FlushWhenWhole([self, timestamp, before, completion](bool flushed) {
        if (!self || !flushed) {
            if (self) {
                for (auto& [key, value] : *before) value ? Store().Set(key, std::move(*value)) : Store().DeleteKey(key);
                self->_providerKeysCache.LoadKeys();
            }
            if (completion) completion(false);
            return;
        }
        // The document and its key list are on the disk together: the copy is the server's document from here on,
        // whatever becomes of its stamp's own write. A stamp that finds the disk full stays in the store and goes with
        // its next write; were the copy called not taken now, the device would play on from the server's document as
        // though it were its own, and its next save would go up over the server's unasked.
        self->ParametersProvider()->SetAndSaveLastUpdateTimestamp(
            timestamp,
            [completion](bool stored) {
                if (!stored)
                    Log::WarningFormat("{0} {1} the copy is the server's document; its stamp goes with the next write.",
                                       Class, "OverrideCache");
                if (completion) completion(true);
            },
            false);
    });
}

void CachedDataPointDataProvider::ReplaceByServerCopy(const DataPointResponseData& document, bool marked,
                                                      std::function<void(bool)> completion) {
    *_replacedByServerCopy = true;
    const bool markedBefore = CopyIsTheServers();
    if (marked) Store().SetString(ServersCopyKey(), document.dataPointId);
    const Ref<CachedDataPointDataProvider> self(this);
    OverrideCache(document, true,
                  [self, marked, markedBefore, replaced = _replacedByServerCopy, completion](bool overridden) {
                      if (!overridden) {
                          // The game plays on with this device's data, which its next save writes into the copy again.
                          *replaced = false;
                          if (self && marked && !markedBefore) Store().DeleteKey(self->ServersCopyKey());
                      }
                      if (completion) completion(overridden);
                  });
}

void CachedDataPointDataProvider::OverrideCacheWithDataPointDataProviderContent(
    const DataPointDataProvider& other, std::function<void(bool success)> callback) {
    if (!other.ResponseData()) {
        if (callback) callback(false);
        return;
    }
    ReplaceByServerCopy(*other.ResponseData(), false, std::move(callback));
}

void CachedDataPointDataProvider::GoOnline(std::function<void(bool online)> callback) {
    Log::InfoFormat("{0} {1}", Class, "GoOnline");
    const Ref<CachedDataPointDataProvider> self(this);
    InitializeInternal(UsesSeparateSession(), [self, callback](const Data::DataResult& result) {
        if (!self) return;
        if (result->IsSuccess()) self->OfflineStateChanged(self->_isOffline);
        if (callback) callback(!self->_isOffline);
    });
}

void CachedDataPointDataProvider::GoOffline() {
    Log::InfoFormat("{0} {1}", Class, "GoOffline");
    _isOffline = true;
    OfflineStateChanged(true);
}

void CachedDataPointDataProvider::CanSave(ResultCallback callback) {
    Log::InfoFormat("{0} {1}", Class, "CanSave");
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    if (!MaySendToServer() || !service) {
        if (!_isOffline) GoOffline();
        return Data::Report(callback, Result(true));
    }
    const Ref<CachedDataPointDataProvider> self(this);
    service->Client().ValidateSession([self, callback](bool isValid, int error) {
        if (!self) return;
        Log::InfoFormat("{0} {1} result = '{2}'; error = '{3}'", Class, "CanSave", isValid, error);
        if (error != 0) {
            if (!self->_isOffline) self->GoOffline();
            return Data::Report(callback, Result(true));
        }
        if (!isValid) return Data::Report(callback, Result(false, "datapoint_session_invalid"));
        if (!self->_isOffline) return Data::Report(callback, Result(true));
        self->GoOnline([callback](bool) { Data::Report(callback, Result(true)); });
    });
}

std::vector<std::string> CachedDataPointDataProvider::GetAllDataKeys() {
    if (_isOffline) return _providerKeysCache.Keys();
    return DataPointDataProvider::GetAllDataKeys();
}

std::string CachedDataPointDataProvider::GetString(const std::string& key) {
    if (!_isOffline) return DataPointDataProvider::GetString(key);
    if (!IsInitialized()) {
        Log::WarningFormat("{0} {1} trying to access data before it was initialized.", Class, "GetString");
        return {};
    }
    return Store().GetString(key);
}

void CachedDataPointDataProvider::SetString(const std::string& key, const std::string& value) {
    ++*_copyWrites;
    if (!_isOffline) DataPointDataProvider::SetString(key, value);
    if (!IsInitialized())
        return Log::WarningFormat("{0} {1} trying to set data before it was initialized.", Class, "SetString");
    Store().AssignString(key, value);
}

void CachedDataPointDataProvider::DeleteKey(const std::string& key) {
    ++*_copyWrites;
    if (!_isOffline && key != _providerKeysCache.GetProfileMetadataKey()) DataPointDataProvider::DeleteKey(key);
    if (!IsInitialized())
        return Log::WarningFormat("{0} {1} trying to delete data before it was initialized.", Class, "DeleteKey");
    Store().DeleteKey(key);
}

void CachedDataPointDataProvider::SetProfileString(const std::string& key, const std::string& value) {
    _providerKeysCache.AddNewKey(key);
    SetString(CreateProfileString(key), value);
}

void CachedDataPointDataProvider::DeleteProfileKey(const std::string& key) {
    _providerKeysCache.RemoveExistingKey(key);
    DeleteKey(CreateProfileString(key));
}

void CachedDataPointDataProvider::RemoveKeysToRemove() {
    if (Data::IDictionaryProviderFormatter* formatter = Formatter())
        for (const std::string& key : formatter->KeysToRemove()) _providerKeysCache.RemoveExistingKey(key);
}

std::shared_ptr<DataPointOperationResult> CachedDataPointDataProvider::StaleRefusal() {
    return Result(false, Data::DataErrorCodes::CannotSaveData,
                  "The data in memory was replaced by the server's and waits for the restart.");
}

bool CachedDataPointDataProvider::RefusedAsStale(const ResultCallback& callback) {
    if (!*_replacedByServerCopy) return false;
    Log::InfoFormat("{0} {1} the server's document replaced this device's copy; nothing is saved before the restart.",
                    Class, "Save");
    Data::Report(callback, StaleRefusal());
    return true;
}

void CachedDataPointDataProvider::Deinitialize() {
    // The saves still under way keep the old mark, and hear of the replacement when they end.
    _replacedByServerCopy = std::make_shared<std::atomic<bool>>(false);
    DataPointDataProvider::Deinitialize();
}

bool CachedDataPointDataProvider::CopyIsTheServers() const { return Store().HasKey(ServersCopyKey()); }

void CachedDataPointDataProvider::CopyIsThisDevicesAgain(bool gameTookTheCopy) {
    if (!CopyIsTheServers()) return;
    Log::InfoFormat("{0} the game's own save and the device's copy are alike again.", Class);
    Store().DeleteKey(ServersCopyKey());
    if (const std::shared_ptr<DataPointResponseData> document = ResponseData(); gameTookTheCopy && document)
        KeepAgreedDocument(document->dataPointId, document->contents.dump(), document->lastUpdateTimestamp);
}

void CachedDataPointDataProvider::SaveAll(ResultCallback callback) {
    if (RefusedAsStale(callback)) return;
    RemoveKeysToRemove();
    SetAllData();
    _providerKeysCache.SetKeys();
    PersistAll(std::move(callback));
}

void CachedDataPointDataProvider::SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) {
    if (RefusedAsStale(callback)) return;
    RemoveKeysToRemove();
    SetSelectedData(keys);
    _providerKeysCache.SetKeys();
    PersistAll(std::move(callback));
}

void CachedDataPointDataProvider::SaveProperty(const std::string& key, ResultCallback callback) {
    if (RefusedAsStale(callback)) return;
    RemoveKeysToRemove();
    SetSelectedData({key});
    _providerKeysCache.SetKeys();
    PersistAll(std::move(callback));
}

void CachedDataPointDataProvider::PersistAll(ResultCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("{0} {1} trying to set data before it was initialized.", Class, "PersistAll");
        return Data::Report(callback, Result(false, "datapoint_provider_not_initialized"));
    }
    // A save that the server's document overtakes was of the side that the player let go: it ends as refused, however
    // far it got, and whoever asked for it hears so once it ends, also when the provider went down meanwhile.
    callback = [callback = std::move(callback), replaced = _replacedByServerCopy](const Data::DataResult& result) {
        Data::Report(callback, *replaced && result->IsSuccess() ? StaleRefusal() : result);
    };
    Log::InfoFormat("{0} WillPersist", Class);
    WillPersist();
    Log::InfoFormat("{0} PersistCache", Class);
    // What goes to the server is taken now and written out on a worker; its digest then goes to the disk in the same
    // write as the device's copy, and the document follows if the provider is still online then.
    if (MaySendToServer() && !_isOffline) {
        // Where the list of sent digests is as this device writes it, the store's write packs the document itself and
        // adds its digest to the list on its way to the disk, so that the frame hears of both at once.
        if (SentDigestsAreTheStores())
            if (std::optional<PackingElsewhere> packing = PrepareDocumentPackedElsewhere())
                return PersistCopy(std::move(callback), std::move(*packing));
        if (std::shared_ptr<PreparedDocument> prepared = PrepareDocument())
            return PersistWithDigest(std::move(callback), Ref<CachedDataPointDataProvider>(this), std::move(prepared))
                .Forget();
    }
    PersistCopy(std::move(callback), nullptr);
}

bool CachedDataPointDataProvider::MakesTextsAsItWrites() {
    // The road of the usual upload alone, onto the keys that the copy and the document hold already; any other save
    // (the first, one offline, one that adds or drops a key) takes the texts on the frame.
    Data::IDictionaryProviderFormatter* formatter = Formatter();
    const std::shared_ptr<DataPointResponseData>& document = ResponseData();
    if (!IsInitialized() || *_replacedByServerCopy || _isOffline || IsResolvingConflict() || !Service() || !formatter ||
        formatter->GetAllData().empty() || !formatter->KeysToRemove().empty() || !document ||
        !document->contents.is_object() || SerializationFormat() == Data::Configuration::SerializationFormat::Json ||
        !MaySendToServer() || !SentDigestsAreTheStores())
        return false;
    return std::ranges::all_of(formatter->GetAllData(), [&](const Data::TextEntries::Entry& entry) {
        const auto member = document->contents.find(CreateProfileString(entry.first));
        return member != document->contents.end() && member->is_string();
    });
}

void CachedDataPointDataProvider::SaveAllAsItWrites(std::function<Data::TextEntries()> make, ResultCallback callback) {
    if (RefusedAsStale(callback)) return;
    callback = [callback = std::move(callback), replaced = _replacedByServerCopy](const Data::DataResult& result) {
        Data::Report(callback, *replaced && result->IsSuccess() ? StaleRefusal() : result);
    };
    // What the write makes, for the frame once it has landed.
    struct Made {
        // The keys that the formatter holds now, and each as the store and the document keep it.
        std::vector<std::string> keys;
        std::vector<std::string> stored;
        Data::TextEntries texts;
        // A copy of each text for the document, made on the worker (the store keeps the one that it wrote).
        std::vector<std::string> forDocument;
        // Whether they take the place of the copy's texts in memory, as the write lands.
        bool taken = false;
        // The texts came out under those keys.
        bool fits = false;
        // Something wrote the copy between the save's start and the write: what it holds now is newer.
        bool overtaken = false;
        std::exception_ptr failure;
    };
    auto made = std::make_shared<Made>();
    for (const auto& [key, text] : Formatter()->GetAllData()) {
        made->keys.push_back(key);
        made->stored.push_back(CreateProfileString(key));
    }
    std::optional<PackingElsewhere> packing =
        PrepareDocumentPackedElsewhere([made](const std::string& member) -> const std::string* {
            const auto found = std::ranges::find(made->stored, member);
            return found == made->stored.end() ? nullptr : &made->forDocument[found - made->stored.begin()];
        });
    if (!packing) {
        // Nothing to send it with after all: the texts are made here, and take the ordinary road.
        Formatter()->SetAllData(make());
        return SaveAll(std::move(callback));
    }
    Log::InfoFormat("{0} WillPersist", Class);
    WillPersist();
    // Texts that do not fit the keys pack nothing: the document goes the ordinary road once they are back.
    packing->pack = [pack = std::move(packing->pack), made]() -> PreparedDocument::Packed {
        if (!made->fits) throw std::runtime_error("the texts were not made for the copy as it stands");
        return pack();
    };
    const Ref<CachedDataPointDataProvider> self(this);
    const std::uint64_t writes = ++*_copyWrites;
    const std::uint64_t generation = packing->prepared->generation;
    std::vector<KeyValueStore::Making> texts;
    for (std::size_t index = 0; index < made->stored.size(); ++index) {
        KeyValueStore::Making making{.key = made->stored[index]};
        making.make = [made, index, make = index == 0 ? std::move(make) : nullptr, writes,
                       writesNow = _copyWrites](std::string_view current) -> std::string {
            if (make) {
                // A copy written meanwhile (the server's taking its place, say) gets nothing older over it.
                made->overtaken = *writesNow != writes;
                try {
                    if (!made->overtaken) {
                        made->texts = make();
                        made->fits = std::ranges::equal(made->texts, made->keys, {}, &Data::TextEntries::Entry::first);
                    }
                } catch (...) {
                    made->failure = std::current_exception();
                }
                if (made->fits)
                    for (const auto& [key, text] : made->texts) made->forDocument.push_back(text);
            }
            return made->fits ? made->texts.begin()[index].second : std::string(current);
        };
        if (index == 0)
            making.landed = [self, made, writes, generation](bool) {
                // Only where nothing wrote the copy since the write began, else what did is newer; the disk has these
                // either way, and a write that failed leaves them changed in memory for the next one.
                if (!self || !made->fits || *self->_copyWrites != writes || *self->_replacedByServerCopy) return;
                made->taken = true;
                for (std::size_t key = 0; key < made->stored.size(); ++key) {
                    self->_providerKeysCache.AddNewKey(made->keys[key]);
                    if (self->_isOffline || generation != self->DocumentGeneration()) continue;
                    self->ExchangeMemberText(made->stored[key], made->forDocument[key]);
                    if (!made->forDocument[key].empty()) LetGoOnWorker(std::move(made->forDocument[key]));
                }
                self->_providerKeysCache.SetKeys();
                self->Formatter()->SetAllData(std::move(made->texts));
            };
        // The text that went to the disk takes the place of the one in memory.
        making.take = [made, key = made->stored[index]](bool, std::string& text) {
            if (!made->taken) return false;
            if (std::string replaced = Store().ExchangeString(key, std::move(text)); !replaced.empty())
                LetGoOnWorker(std::move(replaced));
            return true;
        };
        texts.push_back(std::move(making));
    }
    PersistCopy(std::move(callback), std::move(*packing), std::move(texts), [self, made](ResultCallback& taken) {
        if (made->fits) return false;
        if (!self) {
            Data::Report(taken, Result(false, Data::DataErrorCodes::CannotSaveData));
        } else if (made->failure) {
            std::string what = "The container's texts could not be made.";
            try {
                std::rethrow_exception(made->failure);
            } catch (const std::exception& error) {
                what = error.what();
            } catch (...) {
            }
            Data::Report(taken, Result(false, Data::DataErrorCodes::CannotSaveData, what));
        } else if (made->overtaken) {
            // What overtook it holds the newer copy: that is what this save writes and sends.
            self->PersistAll(std::move(taken));
        } else {
            // Texts that came out under other keys than the copy's: as SaveAll takes them.
            self->Formatter()->SetAllData(std::move(made->texts));
            self->SaveAll(std::move(taken));
        }
        return true;
    });
}

bool CachedDataPointDataProvider::SentDigestsAreTheStores() {
    SentDigests();
    const KeyValueStore::Value* stored = Store().Find(SentDigestsKey());
    const std::string* text = stored ? std::get_if<std::string>(stored) : nullptr;
    return text ? *text == _sentDigestsText : _sentDigestsText.empty();
}

namespace {

// The list of sent digests as the store holds it, with one more: the same text as KeepSentDigest makes of it.
std::string WithDigest(std::string_view list, const std::string& digest, std::size_t most) {
    std::vector<std::string> entries;
    const nlohmann::json read = nlohmann::json::parse(list, nullptr, false);
    if (read.is_string()) entries.push_back(DigestEntry(read.get<std::string>()));
    if (read.is_array())
        for (const nlohmann::json& member : read)
            if (member.is_string()) entries.push_back(DigestEntry(member.get<std::string>()));
    entries.push_back(DigestEntry(digest));
    if (entries.size() > most) entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(most));
    std::string text;
    WriteDigestList(entries, text);
    return text;
}

}  // namespace

void CachedDataPointDataProvider::PersistCopy(ResultCallback callback, PackingElsewhere packing,
                                              std::vector<KeyValueStore::Making> texts,
                                              std::function<bool(ResultCallback&)> instead) {
    // What the write's worker packed, for the main thread once it has landed.
    struct Made {
        std::optional<PreparedDocument::Packed> packed;
        std::exception_ptr failure;
        // Packed by a flush on the main thread rather than by a write on a worker.
        bool here = false;
    };
    const auto made = std::make_shared<Made>();
    KeyValueStore::Making making{
        .key = SentDigestsKey(),
        .make = [made, pack = std::move(packing.pack)](std::string_view list) -> std::string {
            made->here = Engine::IsMainThread();
            try {
                made->packed = pack();
            } catch (...) {
                // The send reports it.
                made->failure = std::current_exception();
                return std::string(list);
            }
            return WithDigest(list, made->packed->digest, MaxSentDigests);
        },
        .landed =
            [self = Ref<CachedDataPointDataProvider>(this), made, prepared = packing.prepared,
             result = packing.packed](bool written) {
                if (made->failure) {
                    result.TrySetException(made->failure);
                    return;
                }
                // The list went to the disk with the digest; in memory it takes it only for a document that still goes,
                // as the one that the packing's own hand-back kept. Else the next write takes it off the disk again.
                if (self && written && self->IsCurrent(*prepared) && self->MaySendToServer() && !self->_isOffline) {
                    self->KeepSentDigest(made->packed->digest);
                    prepared->digestKept = true;
                }
                result.TrySetResult(std::move(*made->packed));
            },
        // The send follows as the frame hears of the write: the net worker is woken now, on the write's thread.
        .wrote =
            [made, wake = NetWorker::WakeAhead()](bool written) {
                if (written && wake && made->packed) wake();
            },
    };
    const Ref<CachedDataPointDataProvider> self(this);
    texts.push_back(std::move(making));
    Store().FlushInBackground(std::move(texts),
                              [self, callback = std::move(callback), prepared = std::move(packing.prepared), made,
                               instead = std::move(instead)](bool flushed) mutable {
                                  if (instead && instead(callback)) return;
                                  if (!made->here)
                                      return CopyWritten(self, std::move(callback), std::move(prepared), flushed);
                                  // A flush that did not wait for a frame packed it (the last one before quitting,
                                  // say): the rest follows on a later frame, as it does where a packing of its own
                                  // comes back.
                                  CopyWrittenLater(std::move(callback), self, std::move(prepared), flushed).Forget();
                              });
}

// The engine owns the task, so that the callback hears of a provider that went away meanwhile.
Task<> CachedDataPointDataProvider::CopyWrittenLater(ResultCallback callback, Ref<CachedDataPointDataProvider> self,
                                                     std::shared_ptr<PreparedDocument> prepared, bool flushed) {
    co_await NextFrame();
    CopyWritten(self, std::move(callback), std::move(prepared), flushed);
}

// The engine owns the task, so that the callback hears of a provider that went away meanwhile.
Task<> CachedDataPointDataProvider::PersistWithDigest(ResultCallback callback, Ref<CachedDataPointDataProvider> self,
                                                      std::shared_ptr<PreparedDocument> prepared) {
    std::string digest;
    try {
        digest = (co_await prepared->packed).digest;
    } catch (const std::exception&) {
        // The send reports it.
    }
    if (!self) {
        Store().FlushInBackground([callback](bool flushed) { Data::Report(callback, Result(flushed)); });
        co_return;
    }
    // A profile switch or the service's document in between: nothing is kept for a document that will not go.
    if (!digest.empty() && self->IsCurrent(*prepared) && self->MaySendToServer() && !self->_isOffline) {
        self->KeepSentDigest(std::move(digest));
        prepared->digestKept = true;
    }
    self->PersistCopy(std::move(callback), std::move(prepared));
}

void CachedDataPointDataProvider::PersistCopy(ResultCallback callback, std::shared_ptr<PreparedDocument> prepared) {
    const Ref<CachedDataPointDataProvider> self(this);
    // The game's save may be halfway into the store: then this goes to disk with it, never before it. Otherwise it
    // goes on a worker, and the upload follows once it is there.
    Store().FlushInBackground(
        [self, callback = std::move(callback), prepared = std::move(prepared)](bool flushed) mutable {
            CopyWritten(self, std::move(callback), std::move(prepared), flushed);
        });
}

void CachedDataPointDataProvider::CopyWritten(const Ref<CachedDataPointDataProvider>& self, ResultCallback callback,
                                              std::shared_ptr<PreparedDocument> prepared, bool flushed) {
    // A document that does not go lets those after it go at once, not when the store lets go of this.
    std::shared_ptr<PreparedDocument> taken = std::move(prepared);
    if (!self) return Data::Report(callback, Result(flushed));
    if (!flushed)
        return Data::Report(
            callback, Result(false, Data::DataErrorCodes::CannotSaveData, "The store could not write to the disk."));
    // Nothing of the side dropped goes anywhere.
    if (*self->_replacedByServerCopy) return Data::Report(callback, StaleRefusal());
    if (!self->MaySendToServer()) {
        const bool internet = HasInternet();
        Log::InfoFormat(
            "{0} PersistFinished. HasInternet = '{1}'. SaveToServer = '{2}'. "
            "isResolvingCacheConflict = '{3}'",
            Class, internet, self->SaveToServer(), self->_isResolvingCacheConflict);
        self->PersistFinished(false, internet ? "Saving to server disabled." : "No internet.");
        return Data::Report(callback, Result(true));
    }
    if (!self->_isOffline) return self->PersistOnline(std::move(callback), std::move(taken));
    taken.reset();
    self->GoOnline([self, callback = std::move(callback)](bool online) {
        if (!self) return Data::Report(callback, Result(true));
        if (online) return self->PersistOnline(callback, nullptr);
        self->PersistFinished(false, "Failed going online.");
        // The service answered with another device's later save, which the player is asked about: it was reached.
        if (!self->_isResolvingCacheConflict) self->UploadMissedTheService();
        Data::Report(callback, Result(true));
    });
}

void CachedDataPointDataProvider::PersistOnline(ResultCallback callback, std::shared_ptr<PreparedDocument> prepared) {
    Log::InfoFormat("{0} {1}.{2}", Class, "PersistAll", "PersistOnline");
    const Ref<CachedDataPointDataProvider> self(this);
    DataPointDataProvider::PersistAll(
        [self, callback = std::move(callback)](const Data::DataResult& result) {
            const bool success = result->IsSuccess();
            Log::InfoFormat("{0} {1}.{2} success = '{3}'", Class, "PersistAll", "PersistOnline", success);
            // A provider that went down meanwhile still answers its caller.
            const auto failure = std::dynamic_pointer_cast<const DataPointOperationResult>(result);
            const int code = failure ? failure->DataPointErrorCode : 0;
            if (self) {
                if (!success) self->GoOffline();
                self->PersistFinished(success, success ? "" : "Failed to persist to server.");
                if (!success && !IsRefusalOfTheService(code) && code != DocumentNotWritten)
                    self->UploadMissedTheService();
            }
            // The device's copy is written either way, and network trouble only puts the upload off; a save that the
            // service refused did not reach the cloud, and whoever asked for it hears so.
            if (!success && IsRefusalOfTheService(code)) {
                if (self) self->UploadRefused(code);
                return Data::Report(callback, Result(false, "datapoint_update_refused", result->ErrorDetails(), code));
            }
            // Neither can a document that could not be written out, which no later try would change.
            if (!success && code == DocumentNotWritten)
                return Data::Report(callback,
                                    Result(false, "datapoint_document_not_written", result->ErrorDetails(), code));
            Data::Report(callback, Result(true));
        },
        std::move(prepared));
}

const std::vector<std::string>& CachedDataPointDataProvider::SentDigests() {
    // Kept beside the device's copy; an older game kept them in the internal container.
    const KeyValueStore::Value* stored = Store().Find(SentDigestsKey());
    const std::string* text = stored ? std::get_if<std::string>(stored) : nullptr;
    std::string older;
    if (!text) {
        older = ParametersProvider()->GetStringParameter(LastSentKey());
        text = &older;
    }
    if (*text == _sentDigestsText) return _sentDigests;
    std::vector<std::string> digests;
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_string()) digests.push_back(list.get<std::string>());
    if (list.is_array())
        for (const nlohmann::json& digest : list)
            if (digest.is_string()) digests.push_back(digest.get<std::string>());
    // A list the device cannot read was damaged on the disk: it is kept aside before the next upload writes over it.
    // Without it a start may ask once more which save to keep, but loses nothing.
    const bool readable = list.is_string() || (list.is_array() && digests.size() == list.size());
    _sentDigestsText = *text;
    if (!_sentDigestsText.empty() && !readable && stored) {
        const std::string key = SentDigestsKey();
        Log::ErrorFormat(
            "Cannot read the stored data of container '{0}': its list of sent documents '{1}' on the "
            "device is damaged. It is kept aside as '{2}'.",
            DataIdentifier(), key, key + DamagedSuffix);
        Store().SetString(key + DamagedSuffix, _sentDigestsText);
    }
    _sentDigests = std::move(digests);
    _sentDigestEntries.clear();
    for (const std::string& digest : _sentDigests) _sentDigestEntries.push_back(DigestEntry(digest));
    return _sentDigests;
}

void CachedDataPointDataProvider::KeepSentDigest(std::string digest) {
    // Every upload of late, not only the last: one may arrive with its answer lost, and the next not arrive at all.
    SentDigests();
    _sentDigestEntries.push_back(DigestEntry(digest));
    _sentDigests.push_back(std::move(digest));
    if (_sentDigests.size() > MaxSentDigests) {
        const auto over = static_cast<std::ptrdiff_t>(_sentDigests.size() - MaxSentDigests);
        _sentDigests.erase(_sentDigests.begin(), _sentDigests.begin() + over);
        _sentDigestEntries.erase(_sentDigestEntries.begin(), _sentDigestEntries.begin() + over);
    }
    WriteDigestList(_sentDigestEntries, _sentDigestsText);
    Store().AssignString(SentDigestsKey(), _sentDigestsText);
}

Task<> CachedDataPointDataProvider::WillSendDocument(std::string digest, bool atOnce) {
    // The document goes once its digest is on the disk: a kill right after the service took it must not leave a
    // device that no longer knows its own save.
    KeepSentDigest(std::move(digest));
    const TaskCompletionSource<> stored;
    const auto written = [stored](bool) { stored.TrySetResult(); };
    // The start waits for it: it goes to the disk now, on the main thread (see FlushForTheStart).
    atOnce ? Store().FlushWhenWhole(written) : Store().FlushInBackground(written);
    return stored.GetTask();
}

void CachedDataPointDataProvider::OnUpdateDataPoint(const std::shared_ptr<DataPointResponse>& reply,
                                                    ResultCallback callback) {
    // The answer of another profile's data point, after a switch, is no time of this one.
    if (reply->isSuccessful && ParametersProvider()->LastUpdateTimestamp() < reply->data->lastUpdateTimestamp &&
        reply->data->dataPointId == DataPointId()) {
        // The new time goes to the disk with the next write of the store, the next upload's say, and nothing waits
        // for it: a start that finds the older one still knows the document by its digest, and by this stamp.
        ParametersProvider()->SetLastUpdateTimestamp(reply->data->lastUpdateTimestamp);
        Store().SetString(SyncStampKey(),
                          DataPointId() + StampSeparator + std::to_string(reply->data->lastUpdateTimestamp));
    }
    if (reply->isSuccessful && reply->sentContents && reply->data->dataPointId == DataPointId())
        KeepAgreedDocument(DataPointId(), *reply, reply->data->lastUpdateTimestamp);
    DataPointDataProvider::OnUpdateDataPoint(reply, std::move(callback));
}

void CachedDataPointDataProvider::KeepAgreedDocument(const std::string& dataPointId, const DataPointResponse& update,
                                                     std::int64_t timestamp) {
    // The copy that the worker which wrote the document out made goes in as it is (a copy taken already is empty), and
    // the text that it replaces goes to a worker to be let go of.
    const std::shared_ptr<std::string>& copy = update.sentCopy;
    if (!copy || copy->size() != update.sentContents->size())
        return KeepAgreedDocument(dataPointId, *update.sentContents, timestamp);
    if (std::string replaced = Store().ExchangeString(AgreedDocumentKey(), std::move(*copy)); !replaced.empty())
        LetGoOnWorker(std::move(replaced));
    KeepAgreedStamp(dataPointId, timestamp);
}

void CachedDataPointDataProvider::KeepAgreedDocument(const std::string& dataPointId, std::string_view contents,
                                                     std::int64_t timestamp) {
    Store().AssignString(AgreedDocumentKey(), contents);
    KeepAgreedStamp(dataPointId, timestamp);
}

void CachedDataPointDataProvider::KeepAgreedStamp(const std::string& dataPointId, std::int64_t timestamp) {
    // Into the room of the last ones: these ask the allocator for nothing.
    Store().AssignString(AgreedDataPointKey(), dataPointId);
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), timestamp).ptr;
    Store().AssignString(AgreedStampKey(), std::string_view(digits, end));
}

std::shared_ptr<DataPointDataProvider> CachedDataPointDataProvider::AgreedDocument(
    const std::string& dataPointId) const {
    if (dataPointId.empty() || Store().GetString(AgreedDataPointKey()) != dataPointId) return nullptr;
    nlohmann::json contents = nlohmann::json::parse(Store().GetString(AgreedDocumentKey()), nullptr, false);
    if (!contents.is_object()) return nullptr;
    auto document = std::make_shared<DataPointResponseData>();
    document->dataPointId = dataPointId;
    document->contents = std::move(contents);
    document->hasContents = true;
    const std::string stamp = Store().GetString(AgreedStampKey());
    std::from_chars(stamp.data(), stamp.data() + stamp.size(), document->lastUpdateTimestamp);
    auto provider = std::make_shared<KeptDocumentDataProvider>(std::move(document));
    provider->SetDataPointId(dataPointId);
    provider->SetDataIdentifier(DataIdentifier());
    provider->SetProfileIdentifier(ProfileIdentifier());
    provider->SetSerializationFormat(SerializationFormat());
    return provider;
}

void CachedDataPointDataProvider::TakeLaterSyncStamp(const DataPointResponseData& document) {
    const std::string stamp = Store().GetString(SyncStampKey());
    const std::size_t separator = stamp.rfind(StampSeparator);
    if (separator == std::string::npos || std::string_view(stamp).substr(0, separator) != document.dataPointId) return;
    std::int64_t time = 0;
    const std::string_view digits = std::string_view(stamp).substr(separator + 1);
    if (std::from_chars(digits.data(), digits.data() + digits.size(), time).ec != std::errc() ||
        time <= ParametersProvider()->LastUpdateTimestamp())
        return;
    // An upload's answer that reached the store but not the internal container.
    ParametersProvider()->SetLastUpdateTimestamp(time);
}

void CachedDataPointDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                                 std::function<void(bool, bool)> callback) {
    if (_isOffline) {
        if (callback) callback(true, !_providerKeysCache.ProfileMetadataKeyExists(profileIdentifier));
        return;
    }
    DataPointDataProvider::IsProfileEmpty(profileIdentifier, std::move(callback));
}

void CachedDataPointDataProvider::DeleteProfileData(const std::string& profileIdentifier, ResultCallback callback) {
    const std::string metadataKey = Data::ProviderKeysCache::GetProfileMetadataKey(profileIdentifier, DataIdentifier());
    ++*_copyWrites;
    for (const std::string& key : Data::ProviderKeysCache::DeserializeMetadataKeys(Store().GetString(metadataKey)))
        Store().DeleteKey(CreateProfileString(key, profileIdentifier));
    Store().DeleteKey(CreateProfileString("serversCopy_" + DataIdentifier(), profileIdentifier));
    _providerKeysCache.DeleteProfileKeys(profileIdentifier);
    if (_isOffline) return Data::Report(callback, Result(true));
    DataPointDataProvider::DeleteProfileData(profileIdentifier, std::move(callback));
}

}  // namespace Helvanta::DataPoints
