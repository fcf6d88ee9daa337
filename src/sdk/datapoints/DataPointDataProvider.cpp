/*
 * Reads one data point's JSON document from the service, serves keys out of it in memory, and
 * sends it back whole on a save. A start runs from InitializeOnline through ReadDocument,
 * Authorize and UpdateData to FinishInitialization, which answers everyone who joined it. A save
 * takes its place in a queue in Prepare, may be written out on a worker, and leaves through
 * SendDocument in the order of preparation. The two meet in `_response`: the worker may read its
 * tree where it stands, so each edit calls WillChangeContents first, and `_responseGeneration`
 * tells whether a prepared document still stems from the one in memory.
 */
#include "sdk/datapoints/DataPointDataProvider.h"

#include <algorithm>
#include <atomic>

#include "engine/core/async/ScopeExit.h"
#include "engine/core/async/Worker.h"
#include "engine/core/codec/Hash.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/datapoints/DataPointAliasing.h"
#include "sdk/datapoints/DataPointAuthorization.h"
#include "sdk/datapoints/DataPointService.h"
#include "sdk/gamehost/GameHostClient.h"

namespace Helvanta::DataPoints {

DESCRIBE(DataPointDataProvider) {
    type.Base<Data::DictionaryDataProvider>().FormerName("DataPointProvider.DataPointDataProvider");
}

using Data::DataResult;
using Data::ResultCallback;

std::shared_ptr<DataPointOperationResult> DataPointDataProvider::Result(bool success, std::string code,
                                                                        std::string details, int dataPointCode) {
    return std::make_shared<DataPointOperationResult>(success, std::move(code), std::move(details), dataPointCode);
}

// An absent key and a member that is a number, a boolean, an array or null give the same empty
// text. From {"a":"x","b":{"c":1},"d":5} the key a gives x, b gives {"c":1} and d gives nothing.
std::string DataPointDataProvider::MemberText(const nlohmann::json& contents, const std::string& key) {
    const auto found = contents.find(key);
    if (found == contents.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_object()) return found->dump();
    return {};
}

void DataPointDataProvider::Initialize(bool readOnly, ResultCallback callback) {
    Log::InfoFormat("{0} {1}", "DataPointDataProvider", "Initialize");
    // An id or a parameters provider that was set before the start stays; the container's own is
    // the fallback.
    if (!_parameters) _parameters = std::make_shared<ContainerDataPointParametersProvider>(*this);
    InitializeInternal(readOnly, std::move(callback));
}

void DataPointDataProvider::Initialize(const std::string& dataPointId, bool readOnly, ResultCallback callback) {
    Log::InfoFormat("{0} {1} with specified Data Point id '{2}'", "DataPointDataProvider", "Initialize", dataPointId);
    // The id has to be in place before InitializeInternal, since the start takes whatever
    // `_parameters` holds.
    SetDataPointId(dataPointId);
    InitializeInternal(readOnly, std::move(callback));
}

void DataPointDataProvider::SetDataPointId(const std::string& dataPointId) {
    _parameters = std::make_shared<TemporaryDataPointParametersProvider>(dataPointId);
}

void DataPointDataProvider::InitializeInternal(bool readOnly, ResultCallback callback) {
    InitializeOnline(readOnly, std::move(callback));
}

void DataPointDataProvider::InitializeOnline(bool readOnly, ResultCallback callback) {
    // Queued before the check for a running start, so that a second caller joins that start and
    // hears its result. The `readOnly` of the joining call has no effect, as the mode is set by
    // the call that began the start.
    if (callback) _pendingCallbacks.push_back(std::move(callback));
    if (_isInitializing) return;
    _isInitializing = true;
    _service = Core::GetService<DataPointService>();
    _isReadOnly = readOnly;
    // A separate session is for readers; a writer stays in the current one, and
    // ForceUseCurrentSession keeps a reader there too.
    _useSeparateSession = readOnly && !ForceUseCurrentSession;
    if (!_service) {
        const std::string text = "Unable to find DataPointService. Core initialization must have failed.";
        Log::Error(text);
        // Ending through FinishInitialization also clears `_isInitializing`, so that a later call
        // can start again.
        return FinishInitialization(
            Result(false, Data::DataErrorCodes::InvalidOperation, text, DataPointServiceNotFound));
    }
    // InitializeOnline can be reached without Initialize(bool), through an override of
    // InitializeInternal, so the fallback is needed here as well.
    if (!_parameters) _parameters = std::make_shared<ContainerDataPointParametersProvider>(*this);

    // The callbacks below may run after the provider is gone. They hold it through a Ref and test
    // that before they touch a member.
    const Ref<DataPointDataProvider> self(this);
    const auto whenParametersReady = [self] {
        if (!self) return;
        if (self->_parameters->IsInitialized()) return self->ReadDocument();
        // Both subscriptions are made before Initialize is called, so that parameters which are
        // ready or fail within that call are heard too.
        self->_waits += self->_parameters->InitializeSucceeded().Subscribe([self] {
            if (!self) return;
            // Drops the success and the failure subscription together, so that one start cannot go
            // on twice.
            self->_waits.Clear();
            self->ReadDocument();
        });
        self->_waits += self->_parameters->InitializeFailed().Subscribe([self] {
            if (!self) return;
            self->_waits.Clear();
            const std::string text =
                "Cannot initialize Data Point Data Provider because initialization of Data Point Parameters "
                "Provider failed.";
            Log::Error(text);
            self->FinishInitialization(
                Result(false, Data::DataErrorCodes::InitializationFailed, text, RequiredContainerNotInitialized));
        });
        self->_parameters->Initialize();
    };
    // A client that is ready lets the start go on within this call; otherwise it goes on when the
    // backend reports success. Deinitialize ends that wait by clearing `_waits`.
    if (_service->Client().IsInitialized()) return whenParametersReady();
    if (const Ref<GameHost::GameHostClient> backend = _service->Backend())
        _waits += backend->InitializationSucceeded.Subscribe([self, whenParametersReady] {
            if (!self) return;
            self->_waits.Clear();
            whenParametersReady();
        });
}

// With an id, reads that data point; without one, asks for a new one and stores the id that comes
// back before anything else. Whether the storing worked travels on as `canApplyData`, so a new
// document whose id could not be saved is refused in UpdateData instead of being used and then
// lost at the next start.
void DataPointDataProvider::ReadDocument() {
    const Ref<DataPointDataProvider> self(this);
    const std::string id = DataPointId();
    // `known` is fixed when the request goes out, so the reply is handled by how it was asked for,
    // even if the parameters change meanwhile.
    const auto read = [self, known = !id.empty()](std::shared_ptr<DataPointResponse> reply) {
        if (!self) return;
        if (!reply->isSuccessful)
            return self->FinishInitialization(
                Result(false, "get_datapoint_failed", reply->errorMessage.value_or(""), reply->error));
        if (known) return self->Authorize(reply, true);
        self->_parameters->SetAndSaveDataPointId(reply->data->dataPointId, [self, reply](bool stored) {
            if (self) self->Authorize(reply, stored);
        });
    };
    DataPointClient& client = _service->Client();
    // The first read is one that the start waits for.
    const bool atOnce = !IsInitialized();
    if (id.empty()) {
        Log::Info("Get clean data point");
        client.GetDataPoint(_useSeparateSession, read, atOnce);
    } else {
        Log::InfoFormat("Get data point '{0}'", id);
        client.GetDataPoint(id, _useSeparateSession, read, atOnce);
    }
}

// Decides whether a token is needed before the document can be used. A data point that asks for no
// authorization is applied at once, and so is one that a reader got with its contents. A writer
// gets a token even when the contents came along, and a reader gets one when they did not.
void DataPointDataProvider::Authorize(const std::shared_ptr<DataPointResponse>& reply, bool canApplyData) {
    // A reader needs a token too when the service kept the contents back.
    if (!reply->data->requiresAuthorization || (_isReadOnly && reply->data->hasContents))
        return UpdateData(reply, canApplyData, true);
    Aliasing::AliasingService* aliasingService =
        _service->Aliasing().GetAliasingService(*reply->data, ProfileIdentifier());
    const Ref<DataPointDataProvider> self(this);
    const std::string id = reply->data->dataPointId;
    _service->Authorization().AuthorizeUser(
        {id}, aliasingService, [self, reply, canApplyData, id](std::shared_ptr<DataPointResponse> authorization) {
            if (!self) return;
            const auto token = authorization->data->accessTokens.find(id);
            // A success that brings no token for this data point is no authorization.
            if (!authorization->isSuccessful || token == authorization->data->accessTokens.end())
                return self->FinishInitialization(
                    Result(false, "datapoint_user_authorization_failed", authorization->errorMessage.value_or(""),
                           authorization->isSuccessful ? AuthorizationFailed : authorization->error));
            // Kept before the document is applied, so that listeners of the data update and the
            // waiting callbacks already find it in AccessToken().
            self->_accessToken = token->second;
            // The first reply is enough when it carried the contents; the second read, with the
            // token, is for contents that were held back.
            if (reply->data->hasContents) return self->UpdateData(reply, canApplyData, true);
            self->_service->Client().GetDataPoint(
                id, token->second, self->_useSeparateSession,
                [self, canApplyData](std::shared_ptr<DataPointResponse> read) {
                    if (!self) return;
                    // A read that succeeds but still brings no contents counts as a failure,
                    // reported as InvalidAccessToken because the token did not open the document.
                    if (!read->isSuccessful || !read->data->hasContents)
                        return self->FinishInitialization(
                            Result(false, "get_datapoint_failed", read->errorMessage.value_or(""),
                                   read->isSuccessful ? InvalidAccessToken : read->error));
                    self->UpdateData(read, canApplyData, true);
                },
                !self->IsInitialized());
        });
}

// The last step of a successful read. When `canApplyData` is false, the document in memory and its
// generation stay as they were and the start ends with FailedToApplyData.
void DataPointDataProvider::UpdateData(const std::shared_ptr<DataPointResponse>& reply, bool canApplyData,
                                       bool invokeDataUpdateEvent) {
    if (!canApplyData)
        return FinishInitialization(
            Result(false, "datapoint_update_failed", reply->errorMessage.value_or(""), FailedToApplyData));
    // The data goes in before the start is finished, so that the callbacks can read it. Listeners
    // of DataUpdated therefore run before SetInitialized does.
    ApplyData(reply->data, invokeDataUpdateEvent);
    FinishInitialization(Result(true));
}

// Replaces the whole document and raises the generation, by which a save prepared earlier is
// recognised as outdated. Prepared at generation 3 and followed by a new document at 4, it is
// dropped by PersistAll, which prepares the new document instead. A worker still reading the old
// tree is not disturbed, since its Lent holds that document.
void DataPointDataProvider::ApplyData(std::shared_ptr<DataPointResponseData> data, bool invokeDataUpdateEvent) {
    _response = std::move(data);
    ++_responseGeneration;
    if (invokeDataUpdateEvent) _dataUpdated();
}

void DataPointDataProvider::FinishInitialization(const std::shared_ptr<DataPointOperationResult>& result) {
    OnInitializationFinished(result);
}

void DataPointDataProvider::OnInitializationFinished(const std::shared_ptr<DataPointOperationResult>& result) {
    // All state is settled before the event and the callbacks run, so that they see the final
    // values and may begin another start themselves.
    SetInitialized(result->IsSuccess());
    _initializationError = result->DataPointErrorCode;
    _isInitializing = false;
    InitializationFinished(result->IsSuccess(), result->DataPointErrorCode);
    // The list is emptied before the first call. A callback that starts the provider again adds to
    // a fresh list and does not disturb this loop.
    for (const ResultCallback& callback : std::exchange(_pendingCallbacks, {})) callback(result);
}

// Ends the waiting for the backend or the parameters and lets go of the document. The generation
// goes up here too, so that a document prepared before does not pass for current after a new
// start.
void DataPointDataProvider::Deinitialize() {
    _waits.Clear();
    _response.reset();
    ++_responseGeneration;
    _isInitializing = false;
    DictionaryDataProvider::Deinitialize();
}

// Lists strings and objects, the kinds that MemberText can give back, and leaves out the signature
// text, which is not one of the container's keys.
std::vector<std::string> DataPointDataProvider::GetAllDataKeys() {
    if (!_response) {
        Log::Warning("Trying to access data before it was initialized.");
        return {};
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : _response->contents.items())
        if ((value.is_string() && key != DataPointResponseData::SignatureKey) || value.is_object())
            keys.push_back(StripProfileString(key));
    // Sorted after the profile part is taken off, because that can change the order the keys had
    // in the document.
    std::ranges::sort(keys);
    return keys;
}

std::string DataPointDataProvider::GetString(const std::string& key) {
    if (!_response) {
        Log::Warning("Trying to access data before it was initialized.");
        return {};
    }
    return MemberText(_response->contents, key);
}

// Changes the document in memory; nothing goes to the service until a persist.
void DataPointDataProvider::SetString(const std::string& key, const std::string& value) {
    if (!_response) return Log::Warning("Trying to save data before it was initialized.");
    // Has to come before the first reference into the contents: a lent tree is moved away here,
    // and a reference taken earlier would point into the tree that the worker reads.
    WillChangeContents();
    if (SerializationFormat() == Data::Configuration::SerializationFormat::Json) {
        // The last argument turns parse errors into a discarded value instead of an exception.
        // Anything that is not an object is then stored as an empty one: {"a":1} goes in as it is,
        // while [1], 5 or broken text becomes {}.
        nlohmann::json parsed = nlohmann::json::parse(value, nullptr, false);
        _response->contents[key] = parsed.is_object() ? std::move(parsed) : nlohmann::json::object();
    } else if (nlohmann::json& member = _response->contents[key]; member.is_string()) {
        // Into the room of the text it replaces: the same long text goes there at every save.
        member.get_ref<std::string&>() = value;
    } else {
        // Reached for a new key, for which operator[] has just put in a null, and for a member
        // that held something other than a string.
        member = value;
    }
}

// Swaps the two strings' buffers, so a long text is not copied. A member that is absent or not a
// string is first made an empty string, and `text` then comes back empty. Without a document
// `text` stays as it was.
void DataPointDataProvider::ExchangeMemberText(const std::string& member, std::string& text) {
    if (!_response) return;
    WillChangeContents();
    nlohmann::json& held = _response->contents[member];
    if (!held.is_string()) held = std::string();
    held.get_ref<std::string&>().swap(text);
}

void DataPointDataProvider::DeleteKey(const std::string& key) {
    if (!_response) return Log::Warning("Trying to modify data before it was initialized.");
    WillChangeContents();
    // Erasing a key that is not there does nothing.
    _response->contents.erase(key);
}

// What keeps a tree whole for the worker that writes it out: the document it belongs to, and the tree itself once
// that document went on with a copy. Plain data, so that the worker may let go of it.
struct DataPointDataProvider::Lent {
    // Holding the document keeps the tree alive for the worker even when ApplyData or Deinitialize
    // lets go of `_response` meanwhile.
    explicit Lent(std::shared_ptr<DataPointResponseData> lender) : document(std::move(lender)) {}
    std::shared_ptr<DataPointResponseData> document;
    nlohmann::json detached;
    // Set by the worker once it has read the tree for the last time.
    std::atomic<bool> read = false;
};

// The acquire pairs with the worker's release store: once this returns false, the worker's reads
// of the tree are over and the main thread may change it in place.
bool DataPointDataProvider::IsLent() const { return _lent && !_lent->read.load(std::memory_order_acquire); }

// Has to run before each edit of the contents. If the worker is done, or the document in memory is
// no longer the lent one, nothing needs copying and the loan is just forgotten. Otherwise the
// document goes on with a copy. Of two SetString calls during one packing, the first pays for the
// copy and the second finds no loan and writes directly.
void DataPointDataProvider::WillChangeContents() {
    if (!_lent) return;
    if (IsLent() && _lent->document == _response) {
        // Moving a JSON object hands over the pointer to its members without relocating them, so
        // the worker's pointer into the tree stays valid. The copy is made before the move, so
        // that a copy that throws leaves the document intact.
        nlohmann::json copy = _response->contents;
        // The tree itself stays where the worker reads it; only the document's hold on it moves.
        _lent->detached = std::move(_response->contents);
        _response->contents = std::move(copy);
    }
    // The packing has its own hold on the Lent, so this does not pull the tree from under it.
    _lent.reset();
}

namespace {

using Packed = DataPointDataProvider::PreparedDocument::Packed;

// The text of an object as its dump writes it, from its members where they stand, or from their substitutes.
std::string Dump(const nlohmann::json::object_t& members,
                 const DataPointDataProvider::Substitute& substitute = nullptr) {
    std::string text = "{";
    for (const auto& [key, value] : members) {
        // A comma goes before each member but the first: a length of 1 means that just the opening
        // brace is there. No members at all give {}.
        if (text.size() > 1) text += ',';
        // Goes through a JSON value to be quoted and escaped.
        text += nlohmann::json(key).dump();
        text += ':';
        // A null answer keeps the member's own value. The substitute is asked about members that
        // exist, so it can replace a text but not add one. With y given for a,
        // {"a":"x","b":{"c":1}} is written as {"a":"y","b":{"c":1}}.
        const std::string* instead = substitute ? substitute(key) : nullptr;
        text += instead ? nlohmann::json(*instead).dump() : value.dump();
    }
    text += '}';
    return text;
}

Packed Pack(std::string text, bool withCopy) {
    // Copied before the next line moves the text away.
    auto copy = withCopy ? std::make_shared<std::string>(text) : nullptr;
    auto shared = std::make_shared<const std::string>(std::move(text));
    // Taken from the very text that is sent, so digest and transfer cannot differ.
    std::string digest = Hash::Sha256(*shared);
    return Packed{std::move(shared), std::move(digest), std::move(copy)};
}

Packed Pack(const nlohmann::json& contents, bool withCopy) {
    // Objects take the same route as the lent tree does, so a document gives the same text
    // whichever way it was prepared.
    return Pack(contents.is_object() ? Dump(contents.get_ref<const nlohmann::json::object_t&>()) : contents.dump(),
                withCopy);
}

}  // namespace

// Takes a document's place in the sending order and, if asked, builds the job that writes it out.
// Order is settled here, not when Send is called. The job is either given the live tree on loan or
// a copy of it.
std::shared_ptr<DataPointDataProvider::PreparedDocument> DataPointDataProvider::Prepare(
    const DataPointResponseData& document, std::function<PreparedDocument::Packed()>* packing, Substitute substitute) {
    auto prepared = std::make_shared<PreparedDocument>();
    // What the service's call reads of it besides the text: which data point, and through which alias it is authorised.
    prepared->document.dataPointId = document.dataPointId;
    prepared->document.aliases = document.aliases;
    prepared->generation = _responseGeneration;
    // Links the documents into a chain: the marker of the last one becomes what this one waits
    // for, and a new marker takes its place. For A, B and C prepared in turn, A waits for nothing,
    // B for A's `sent` and C for B's. If a later step throws, the destructor of `prepared`
    // completes the marker and the chain goes on.
    prepared->earlier = std::exchange(_lastDocumentSent, std::make_shared<TaskCompletionSource<>>());
    prepared->sent = _lastDocumentSent;
    if (!packing) return prepared;
    // Asked here because it is a virtual call on the provider, which may be gone by the time the
    // packing runs.
    const bool withCopy = KeepsSentCopy();
    // Lending needs the very document in memory, since WillChangeContents guards no other, and an
    // object to point into. It also needs the previous loan to be finished, because `_lent` can
    // track one reader at a time. Otherwise a copy is packed.
    if (&document == _response.get() && document.contents.is_object() && !IsLent()) {
        // The packing reads the document's own tree, which nothing here changes until it has (see
        // WillChangeContents).
        auto lent = std::make_shared<Lent>(_response);
        *packing = [members = &document.contents.get_ref<const nlohmann::json::object_t&>(), lent, withCopy,
                    substitute = std::move(substitute)]() mutable {
            std::string text;
            try {
                // The one step that reads the lent tree. It can throw, for example on a string
                // that is not valid UTF-8.
                text = Dump(*members, substitute);
            } catch (...) {
                // Without this a failed packing would look like one still reading, and the next
                // change would copy the tree for nobody.
                lent->read.store(true, std::memory_order_release);
                throw;
            }
            // Set as soon as the text exists, before the hashing, so that the main thread can
            // change the tree in place again early.
            lent->read.store(true, std::memory_order_release);
            // A tree that the document left to the packing goes where it runs, not on the main thread.
            lent.reset();
            return Pack(std::move(text), withCopy);
        };
        // From here on the edits know of the loan. The job has not been handed out yet, so no
        // change can slip in between.
        _lent = std::move(lent);
    } else {
        // The packing gets a copy of the contents, which it lets go of itself.
        *packing = [contents = std::make_shared<nlohmann::json>(document.contents), withCopy,
                    substitute = std::move(substitute)] {
            // Let go of where the packing runs, not on the main thread.
            const nlohmann::json taken = std::move(*contents);
            if (substitute && taken.is_object())
                return Pack(Dump(taken.get_ref<const nlohmann::json::object_t&>(), substitute), withCopy);
            return Pack(taken, withCopy);
        };
    }
    return prepared;
}

// Prepares and packs, either within this call or on a worker. Both ways leave the outcome in
// `packed`, so SendDocument need not know which was taken.
std::shared_ptr<DataPointDataProvider::PreparedDocument> DataPointDataProvider::Prepare(
    const DataPointResponseData& document, bool atOnce) {
    if (atOnce) {
        // Written out here, from the tree itself.
        std::shared_ptr<PreparedDocument> prepared = Prepare(document, nullptr);
        try {
            prepared->packed = Task<Packed>::FromResult(Pack(document.contents, KeepsSentCopy()));
        } catch (...) {
            // A failure is put into the task instead of leaving this call, and reaches the
            // caller's callback through SendDocument like one from a worker.
            prepared->packed = Task<Packed>::FromException(std::current_exception());
        }
        return prepared;
    }
    std::function<Packed()> packing;
    std::shared_ptr<PreparedDocument> prepared = Prepare(document, &packing);
    prepared->packed = RunOnWorker(std::move(packing));
    return prepared;
}

// The result holds a place in the sending order: documents prepared later wait until it has been
// sent or destroyed, so it should not be kept around unused.
std::shared_ptr<DataPointDataProvider::PreparedDocument> DataPointDataProvider::PrepareDocument() {
    if (!_response || !IsInitialized() || !_service) return nullptr;
    return Prepare(*_response, false);
}

std::optional<DataPointDataProvider::PackingElsewhere> DataPointDataProvider::PrepareDocumentPackedElsewhere(
    Substitute substitute) {
    // Checked before Prepare, so that a refusal takes no place in the sending order.
    if (!_response || !IsInitialized() || !_service) return std::nullopt;
    PackingElsewhere packing;
    // The substitute is called where `pack` runs, so it has to be usable from that thread. Until
    // `pack` has run, the tree counts as lent and a change to the contents costs a copy.
    packing.prepared = Prepare(*_response, &packing.pack, std::move(substitute));
    // Ties sending to `packed`: whoever runs `pack` has to hand its result or its exception to
    // that source, because SendDocument waits for it.
    packing.prepared->packed = packing.packed.GetTask();
    return packing;
}

// An outdated `prepared` is replaced by a fresh one that is queued behind it. Letting go of the
// old one completes its marker, so the fresh one does not wait for a document that will never go.
void DataPointDataProvider::PersistAll(ResultCallback callback, std::shared_ptr<PreparedDocument> prepared) {
    if (!_response || !IsInitialized()) {
        Log::Warning("Trying to save data before it was initialized.");
        return Data::Report(callback, Result(false, "datapoint_provider_not_initialized"));
    }
    Log::InfoFormat("{0} {1}", "DataPointDataProvider", "PersistAll");
    // A document that replaced the prepared one since (the service's, say) goes as it is now.
    if (!prepared || prepared->generation != _responseGeneration) prepared = Prepare(*_response, false);
    const Ref<DataPointDataProvider> self(this);
    // The answer goes to OnUpdateDataPoint, which a derived provider may override.
    Send(
        std::move(prepared),
        [self, callback = std::move(callback)](std::shared_ptr<DataPointResponse> reply) mutable {
            if (self) return self->OnUpdateDataPoint(reply, std::move(callback));
            Data::Report(callback, Result(false, "datapoint_update_failed", reply->errorMessage.value_or("")));
        },
        false);
}

// Hands the packed document to the service once the documents asked for before it have gone, so that an older one
// never follows a newer. The engine owns the task, so that the callback hears of a provider that went away meanwhile,
// and of a document that could not be written out.
Task<> DataPointDataProvider::SendDocument(DataPointCallback callback, Ref<DataPointDataProvider> self,
                                           std::shared_ptr<PreparedDocument> prepared, bool atOnce) {
    // Frees the next document however this coroutine ends, early returns and exceptions included.
    // Gone means handed to the service: the marker completes without waiting for the service's
    // answer.
    const ScopeExit gone([sent = prepared->sent] { sent->TrySetResult(); });
    const std::shared_ptr<TaskCompletionSource<>> earlier = prepared->earlier;
    std::optional<Packed> packed;
    std::string failure;
    // The error is just noted here, since a handler cannot co_await. It is reported further down,
    // after the earlier documents have gone.
    try {
        packed = co_await prepared->packed;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Waited for after the packing, which was already under way, so that packing and earlier sends
    // overlap instead of adding up.
    if (earlier && !earlier->IsCompleted()) co_await earlier->GetTask();
    if (!packed) {
        Log::ErrorFormat("The document of data point '{0}' could not be written out: {1}",
                         prepared->document.dataPointId, failure);
        if (callback) callback(DataPointResponse::Failure(DocumentNotWritten, failure));
        co_return;
    }
    // The digest is offered before the document leaves, unless it was already written with the
    // device's copy. A cancelled WillSendDocument does not hold the document back.
    if (self && !prepared->digestKept)
        co_await self->WillSendDocument(std::move(packed->digest), atOnce).SuppressCancellation();
    // The provider can have gone away during the waits above, so it is tested again before it is
    // used.
    const Ref<DataPointService> service = self ? self->Service() : nullptr;
    if (!service) {
        if (callback) callback(DataPointResponse::Failure(DataPointServiceNotFound));
        co_return;
    }
    // Whoever hears of a success learns what the service holds now.
    service->UpdateDataPoint(
        *self, prepared->document, packed->text,
        [callback = std::move(callback), text = packed->text,
         copy = std::move(packed->copy)](std::shared_ptr<DataPointResponse> reply) {
            if (reply->isSuccessful) {
                // Shares the packed text instead of copying it, and is set before the callback
                // sees the reply.
                reply->sentContents = text;
                reply->sentCopy = copy;
            }
            if (callback) callback(std::move(reply));
        },
        atOnce, prepared->retries);
}

// Takes any document, not just the one in memory, and queues it with the provider's own saves. A
// missing service is reported before a place in the order is taken.
void DataPointDataProvider::UpdateDataPoint(const DataPointResponseData& document, DataPointCallback callback,
                                            bool atOnce, bool retries) {
    if (!_service) {
        if (callback) callback(DataPointResponse::Failure(DataPointServiceNotFound));
        return;
    }
    std::shared_ptr<PreparedDocument> prepared = Prepare(document, atOnce);
    // Has to be set before Send, which gives the prepared document away.
    prepared->retries = retries;
    Send(std::move(prepared), std::move(callback), atOnce);
}

void DataPointDataProvider::Send(std::shared_ptr<PreparedDocument> prepared, DataPointCallback callback, bool atOnce) {
    // On this way out `prepared` is destroyed, which lets the documents queued behind it go.
    if (!_service) {
        if (callback) callback(DataPointResponse::Failure(DataPointServiceNotFound));
        return;
    }
    // Nobody awaits the task, so the callback is how the outcome is heard.
    SendDocument(std::move(callback), Ref<DataPointDataProvider>(this), std::move(prepared), atOnce).Forget();
}

void DataPointDataProvider::OnUpdateDataPoint(const std::shared_ptr<DataPointResponse>& reply,
                                              ResultCallback callback) {
    // Just the signature is taken over, because the contents may have been edited since the
    // document was packed. After a Deinitialize there is no document to put it in.
    if (reply->isSuccessful && _response) _response->signature = reply->data->signature;
    Data::Report(callback, Result(reply->isSuccessful, reply->isSuccessful ? "" : "datapoint_update_failed",
                                  reply->errorMessage.value_or(""), reply->error));
}

void DataPointDataProvider::CanSave(ResultCallback callback) {
    Log::Info("Can save");
    if (!_service) return Data::Report(callback, Result(false, "datapoint_session_invalid"));
    _service->Client().ValidateSession([callback](bool isValid, int) {
        Log::InfoFormat("Can save result '{0}'", isValid);
        Data::Report(callback, isValid ? Result(true)
                                       : Result(false, "datapoint_session_invalid", "Data Point session is invalid."));
    });
}

bool DataPointDataProvider::ProfileMetaDataExists(const std::string& profileIdentifier) const {
    // Looks at the stored id alone and asks the service nothing.
    const auto stored =
        ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(DataIdentifier(), profileIdentifier);
    return stored && !stored->Value().empty();
}

// The callback gets whether the check succeeded and whether the profile is empty. No stored id
// gives (false, true), a missing service or a failed read gives (false, false), and contents held
// back give (true, false).
void DataPointDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                           std::function<void(bool, bool)> callback) {
    Log::InfoFormat("Data Point Data Provider Is Profile Empty for Profile Identifier '{0}'", profileIdentifier);
    if (!callback) return;
    const std::string id =
        ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(DataIdentifier(), profileIdentifier)
            ->Value();
    if (id.empty()) {
        Log::InfoFormat("Data Point Id for Profile Id '{0}' not found.", profileIdentifier);
        return callback(false, true);
    }
    // Taken from Core instead of `_service`, so that this works on a provider that has not been
    // started.
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    if (!service) return callback(false, false);
    service->Client().GetDataPoint(id, _useSeparateSession, [callback](std::shared_ptr<DataPointResponse> reply) {
        if (!reply->isSuccessful) return callback(false, false);
        // Contents kept back belong to a data point with an alias: somebody's save.
        if (!reply->data->hasContents) return callback(true, false);
        // Counts what MemberText can give back: {} and {"n":5} are empty, while {"a":""} is not.
        const bool empty = std::ranges::none_of(reply->data->contents.items(), [](const auto& member) {
            return member.value().is_string() || member.value().is_object();
        });
        callback(true, empty);
    });
}

// Clears the profile by overwriting its data point with an empty object; the data point and the
// stored id remain. It reads the data point first, to learn whether the overwrite needs a token.
void DataPointDataProvider::DeleteProfileData(const std::string& profileIdentifier, ResultCallback callback) {
    Log::InfoFormat("Data Point Data Provider Delete Profile Data for Profile Identifier '{0}'", profileIdentifier);
    const std::string id =
        ContainerDataPointParametersProvider::GetProfileDataPointIdProperty(DataIdentifier(), profileIdentifier)
            ->Value();
    if (id.empty()) {
        Log::InfoFormat("Data Point Id for Profile '{0}' not found.", profileIdentifier);
        return Data::Report(callback, Result(false, Data::DataErrorCodes::ProfileNotFound));
    }
    const Ref<DataPointService> service = Core::GetService<DataPointService>();
    if (!service) return Data::Report(callback, Result(false, "datapoint_not_found"));
    // Goes straight to the client, outside the queue that Prepare keeps. It captures no provider,
    // so the deletion runs on and reports even if this one goes away.
    const auto clear = [service, id, callback](const std::string& token) {
        service->Client().UpdateDataPoint(
            id, token, nlohmann::json::object(), [callback](std::shared_ptr<DataPointResponse> reply) {
                Data::Report(callback, Result(reply->isSuccessful, reply->isSuccessful ? "" : "datapoint_update_failed",
                                              reply->errorMessage.value_or("")));
            });
    };
    service->Client().GetDataPoint(
        id, false, [service, id, profileIdentifier, clear, callback](std::shared_ptr<DataPointResponse> reply) {
            if (!reply->isSuccessful) {
                const std::string text = "Failed to delete profile with identifier '" + profileIdentifier +
                                         "'. Failed to get profile data point with error '" +
                                         reply->errorMessage.value_or("") + "'.";
                Log::Error(text);
                return Data::Report(callback, Result(false, "datapoint_not_found", text));
            }
            // No authorization asked for, so the update goes with an empty token.
            if (!reply->data->requiresAuthorization) return clear({});
            service->Authorization().AuthorizeUser(
                {id}, service->Aliasing().GetAliasingService(*reply->data, profileIdentifier),
                [id, profileIdentifier, clear, callback](std::shared_ptr<DataPointResponse> authorization) {
                    if (!authorization->isSuccessful) {
                        const std::string text = "Failed to delete profile with identifier '" + profileIdentifier +
                                                 "'. Failed to authorize user with error '" +
                                                 authorization->errorMessage.value_or("") + "'.";
                        Log::Error(text);
                        return Data::Report(callback, Result(false, "datapoint_user_authorization_failed", text));
                    }
                    const auto token = authorization->data->accessTokens.find(id);
                    clear(token == authorization->data->accessTokens.end() ? std::string() : token->second);
                });
        });
}

void DataPointDataProvider::AbortRequest() {
    if (_service) _service->Client().AbortRequest();
}

void DataPointDataProvider::OverrideAppId(std::function<void(bool success)> callback) {
    // Without a service or an id there is nothing to move, and the callback hears false before
    // this returns.
    if (!_service || DataPointId().empty()) {
        if (callback) callback(false);
        return;
    }
    _service->Client().OverrideAppId(DataPointId(), std::move(callback));
}

void DataPointDataProvider::ResolveDataPointConflict(const Data::ConflictingProvidersByProfile& providers,
                                                     const Data::ConflictActions& actions) {
    // Set before the event, so that its listeners already see IsResolvingConflict() as true.
    _isResolvingConflict = true;
    _dataUpdateConflict(providers, actions);
}

void DataPointDataProvider::FinishDataConflictResolution(bool coreRestartRequired, const std::string& error) {
    // Cleared first for the same reason: listeners of the end find the conflict settled.
    _isResolvingConflict = false;
    _dataConflictResolutionFinished(coreRestartRequired, error);
}

}  // namespace Helvanta::DataPoints
