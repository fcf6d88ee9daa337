#pragma once

#include <memory>
#include <vector>

#include "engine/core/async/Task.h"
#include "sdk/data/providers/DictionaryDataProvider.h"
#include "sdk/datapoints/DataPointClient.h"
#include "sdk/datapoints/DataPointParametersProvider.h"

namespace Helvanta::DataPoints {

class DataPointService;

// A result of a data-point provider, with the data-point code behind it.
class DataPointOperationResult final : public Data::DataOperationResult {
public:
    DataPointOperationResult(bool isSuccess, std::string errorCode, std::string errorDetails, int dataPointErrorCode)
        : DataOperationResult(isSuccess, std::move(errorCode), std::move(errorDetails)),
          DataPointErrorCode(dataPointErrorCode) {}
    const int DataPointErrorCode;
};

// A container kept in the contents of one server data point. Its start fetches the document (a new data point when it
// has no id yet, authorised when the data point asks for a token) and keeps it as its store; reads and writes act on
// the store, and persisting sends the whole document back. On its own it reads a data point that is not ours (the
// other side of a conflict); the cached provider builds on it.
class DataPointDataProvider : public Data::DictionaryDataProvider {
    REFLECTED(DataPointDataProvider);

    const Event<>& DataUpdated() const override { return _dataUpdated; }
    const Event<>& WillCheckDataConflict() const override { return _willCheckDataConflict; }
    const Event<>& DataConflictChecked() const override { return _dataConflictChecked; }
    const Event<Data::ConflictingProvidersByProfile, Data::ConflictActions>& DataUpdateConflict() const override {
        return _dataUpdateConflict;
    }
    const Event<bool, std::string>& DataConflictResolutionFinished() const override {
        return _dataConflictResolutionFinished;
    }
    Event<bool, int> InitializationFinished;

    bool IsAvailable() const override { return true; }
    void Initialize(Data::ResultCallback callback) override { Initialize(false, std::move(callback)); }
    void Initialize(bool readOnly, Data::ResultCallback callback) override;
    void Initialize(const std::string& dataPointId, bool readOnly, Data::ResultCallback callback);
    // For a provider of a data point that is known before it starts.
    void SetDataPointId(const std::string& dataPointId);
    [[deprecated("Use the parameters provider's SetAndSaveDataPointId")]] void SetDataPointIdProvider(
        const std::string& dataPointId) {
        SetDataPointId(dataPointId);
    }
    void Deinitialize() override;

    // Whether a data point is stored for that profile of this container.
    bool ProfileMetaDataExists(const std::string& profileIdentifier) const;
    void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback) override;
    void DeleteProfileData(const std::string& profileIdentifier, Data::ResultCallback callback) override;
    void CanSave(Data::ResultCallback callback) override;

    std::string DataPointId() const { return _parameters ? _parameters->DataPointId() : std::string(); }
    const std::shared_ptr<DataPointResponseData>& ResponseData() const { return _response; }
    const std::shared_ptr<DataPointResponseData>& GetResponseData() const { return _response; }
    IDataPointParametersProvider* ParametersProvider() const { return _parameters.get(); }
    int InitializationError() const { return _initializationError; }
    bool IsResolvingConflict() const { return _isResolvingConflict; }
    // The document is being read from the service.
    bool IsReading() const { return _isInitializing; }
    void SetResolvingConflict(bool resolving) { _isResolvingConflict = resolving; }
    const std::string& AccessToken() const { return _accessToken; }
    void UpdateAccessToken(std::string token) { _accessToken = std::move(token); }
    bool ForceUseCurrentSession = false;

    // The whole document through the service's authorised update. A document that the start waits for goes `atOnce`:
    // written out, digested and packed on the main thread, which has time then, instead of a frame later each on
    // workers. One that the player waits on goes without `retries`: a service out of reach is heard of at its first
    // failure.
    void UpdateDataPoint(const DataPointResponseData& document, DataPointCallback callback, bool atOnce = false,
                         bool retries = true);
    // A document taken as it stood, on its way to a worker that writes it out and digests it, with its place in the
    // order in which documents go to the service. A save that goes on to the server sends it instead of taking the
    // document again, so that the packing runs beside the device's own write instead of a frame after it.
    struct PreparedDocument {
        struct Packed {
            std::shared_ptr<const std::string> text;
            std::string digest;
            // A copy of the text for the device to keep, made where the text was.
            std::shared_ptr<std::string> copy;
        };
        PreparedDocument() = default;
        PreparedDocument(const PreparedDocument&) = delete;
        PreparedDocument& operator=(const PreparedDocument&) = delete;
        // One that never goes lets those after it go.
        ~PreparedDocument() {
            if (sent) sent->TrySetResult();
        }

        // The document's id and aliases, without the contents that the packing took.
        DataPointResponseData document;
        Task<Packed> packed;
        std::uint64_t generation = 0;
        // Ends once the documents asked for before this one have gone; `sent` once this one has.
        std::shared_ptr<TaskCompletionSource<>> earlier;
        std::shared_ptr<TaskCompletionSource<>> sent;
        // Its digest is on the disk already, written with the device's copy.
        bool digestKept = false;
        // A failed transfer is tried again as the service's settings say.
        bool retries = true;
    };
    // The document in memory, prepared so; null without one.
    std::shared_ptr<PreparedDocument> PrepareDocument();
    // The same, packed where `pack` runs (on a worker that has other work for the document, say) instead of in a job of
    // its own; `packed` is what ends the document's packing, on the main thread.
    struct PackingElsewhere {
        std::shared_ptr<PreparedDocument> prepared;
        std::function<PreparedDocument::Packed()> pack;
        TaskCompletionSource<PreparedDocument::Packed> packed;
    };
    // `substitute` may give the text that a member holds by the time of the packing, in place of the one it holds now.
    using Substitute = std::function<const std::string*(const std::string& member)>;
    std::optional<PackingElsewhere> PrepareDocumentPackedElsewhere(Substitute substitute = nullptr);
    // Whether nothing replaced the document in memory since that one was taken.
    bool IsCurrent(const PreparedDocument& prepared) const { return prepared.generation == _responseGeneration; }
    // Counts the documents that replaced the one in memory.
    std::uint64_t DocumentGeneration() const { return _responseGeneration; }
    void AbortRequest();
    // Moves this provider's data point to the game's app id.
    void OverrideAppId(std::function<void(bool success)> callback);
    // A text of the document's own, made elsewhere, takes the place of a member's: the member's text comes back.
    void ExchangeMemberText(const std::string& member, std::string& text);
    void StartDataConflictCheck() { _willCheckDataConflict(); }
    void ResolveDataPointConflict(const Data::ConflictingProvidersByProfile& providers,
                                  const Data::ConflictActions& actions);
    void FinishDataConflictCheck() { _dataConflictChecked(); }
    void FinishDataConflictResolution(bool coreRestartRequired, const std::string& error);

protected:
    std::vector<std::string> GetAllDataKeys() override;
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void PersistAll(Data::ResultCallback callback) override { PersistAll(std::move(callback), nullptr); }
    // With a document prepared earlier, which goes unless the provider's document was replaced meanwhile.
    void PersistAll(Data::ResultCallback callback, std::shared_ptr<PreparedDocument> prepared);
    void PersistSelectedKeys(const std::vector<std::string>&, Data::ResultCallback callback) override {
        PersistAll(std::move(callback));
    }
    void PersistKey(const std::string&, Data::ResultCallback callback) override { PersistAll(std::move(callback)); }

    // Just before a document goes to the server, with the digest of its text; it goes once the task ends. `atOnce` for
    // a document that the start waits for.
    virtual Task<> WillSendDocument(std::string digest, bool atOnce) {
        (void)digest;
        (void)atOnce;
        return Task<>::Completed();
    }
    // The steps that the cached provider changes.
    virtual void OnUpdateDataPoint(const std::shared_ptr<DataPointResponse>& reply, Data::ResultCallback callback);
    // Whether the answers of its updates should bring a copy of what went (DataPointResponse::sentCopy).
    virtual bool KeepsSentCopy() const { return false; }
    virtual void InitializeInternal(bool readOnly, Data::ResultCallback callback);
    virtual void OnInitializationFinished(const std::shared_ptr<DataPointOperationResult>& result);
    virtual void UpdateData(const std::shared_ptr<DataPointResponse>& reply, bool canApplyData,
                            bool invokeDataUpdateEvent);

    void InitializeOnline(bool readOnly, Data::ResultCallback callback);
    // For a start that ends without asking the server.
    void JoinInitialization(Data::ResultCallback callback) {
        if (callback) _pendingCallbacks.push_back(std::move(callback));
    }
    void FinishInitialization(const std::shared_ptr<DataPointOperationResult>& result);
    void ApplyData(std::shared_ptr<DataPointResponseData> data, bool invokeDataUpdateEvent);
    static std::shared_ptr<DataPointOperationResult> Result(bool success, std::string code = {},
                                                            std::string details = {}, int dataPointCode = 0);
    Ref<DataPointService> Service() const { return _service; }
    // The text of a document member: a string's value, an object's JSON, nothing when absent.
    static std::string MemberText(const nlohmann::json& contents, const std::string& key);
    void SetParametersProvider(std::shared_ptr<IDataPointParametersProvider> parameters) {
        _parameters = std::move(parameters);
    }
    bool IsReadOnly() const { return _isReadOnly; }
    bool UsesSeparateSession() const { return _useSeparateSession; }

    Event<> _dataUpdated;

private:
    static Task<> SendDocument(DataPointCallback callback, Ref<DataPointDataProvider> self,
                               std::shared_ptr<PreparedDocument> prepared, bool atOnce);
    std::shared_ptr<PreparedDocument> Prepare(const DataPointResponseData& document, bool atOnce);
    // Without its packing, which `packing` gets to run (when there is one to get it).
    std::shared_ptr<PreparedDocument> Prepare(const DataPointResponseData& document,
                                              std::function<PreparedDocument::Packed()>* packing,
                                              Substitute substitute = nullptr);
    void Send(std::shared_ptr<PreparedDocument> prepared, DataPointCallback callback, bool atOnce);
    void ReadDocument();
    void Authorize(const std::shared_ptr<DataPointResponse>& reply, bool canApplyData);

    // Whether a worker still reads the document's contents where they stand.
    bool IsLent() const;
    // Called before anything changes the document's contents in memory.
    void WillChangeContents();
    std::shared_ptr<DataPointResponseData> _response;
    // The contents that a worker is writing out where they stand, instead of a copy of them: a change meanwhile first
    // leaves that tree to the worker and goes on in a copy, which only a save right after another one needs.
    struct Lent;
    std::shared_ptr<Lent> _lent;
    // Counts the documents that replaced the one in memory: a prepared copy of an older one is not sent.
    std::uint64_t _responseGeneration = 0;
    Ref<DataPointService> _service;
    std::shared_ptr<IDataPointParametersProvider> _parameters;
    bool _useSeparateSession = false;
    bool _isReadOnly = false;
    std::vector<Data::ResultCallback> _pendingCallbacks;
    bool _isInitializing = false;
    int _initializationError = 0;
    bool _isResolvingConflict = false;
    std::string _accessToken;
    DisposableGroup _waits;
    // Ends once the last document prepared has gone to the service, or was dropped: the next one waits for it.
    std::shared_ptr<TaskCompletionSource<>> _lastDocumentSent;

    Event<> _willCheckDataConflict;
    Event<> _dataConflictChecked;
    Event<Data::ConflictingProvidersByProfile, Data::ConflictActions> _dataUpdateConflict;
    Event<bool, std::string> _dataConflictResolutionFinished;
};

}  // namespace Helvanta::DataPoints
