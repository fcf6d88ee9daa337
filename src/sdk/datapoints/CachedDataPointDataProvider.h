#pragma once

#include <atomic>

#include "engine/storage/KeyValueStore.h"
#include "sdk/data/providers/ProviderKeysCache.h"
#include "sdk/datapoints/DataPointDataProvider.h"

namespace Helvanta::DataPoints {

// The data-point provider with a copy of every value in the device's key-value store, so that the container loads and
// saves without a network. At its start it decides which side wins: equal times of the last synchronisation upload the
// device's changes, an unchanged device takes the server's document, and when both changed it raises a conflict for
// the player and works on the device's copy until it is decided. Every save goes to the device's store first; the
// server follows when the network and the switch allow, and a failure there only moves the provider offline.
class CachedDataPointDataProvider final : public DataPointDataProvider, public Data::IMakesTextsAsItWrites {
    REFLECTED(CachedDataPointDataProvider);

    CachedDataPointDataProvider();

    std::string SaveToServerKey() const { return "saveToServer_" + DataIdentifier(); }
    // The digest of the last document sent, kept before it goes: a reply that a kill or a lost connection cut off
    // is recognised at the next start by the document that the server holds.
    // The digests of the documents that this device sent of late, oldest first, as a JSON list, in the device's store
    // beside its copy; an older game kept the list in the internal container, under LastSentKey.
    std::string SentDigestsKey() const { return CreateProfileString("sentDocuments_" + DataIdentifier()); }
    std::string LastSentKey() const { return CreateProfileString("lastSentDataPoint_" + DataIdentifier()); }
    // "<data point id>|<time>": the service's time of the last upload that it answered, beside the device's copy.
    std::string SyncStampKey() const { return CreateProfileString("syncedDocument_" + DataIdentifier()); }
    static constexpr const char* StampSeparator = "|";
    // The document that this device and the service last held alike, beside the copy: its data point, and its
    // contents as written out. A conflict reads it to tell whether this device moved on since.
    std::string AgreedDataPointKey() const { return CreateProfileString("agreedDataPoint_" + DataIdentifier()); }
    std::string AgreedDocumentKey() const { return CreateProfileString("agreedDocument_" + DataIdentifier()); }
    // The service's time of that document: a cloud's document that is no later did not follow it (a service whose
    // database was rolled back offers an older one). A device that kept none before reads it as 0.
    std::string AgreedStampKey() const { return CreateProfileString("agreedStamp_" + DataIdentifier()); }
    // That document as a provider to read it through, with its time as that of its response, when it was one of this
    // data point; null otherwise.
    std::shared_ptr<DataPointDataProvider> AgreedDocument(const std::string& dataPointId) const;
    // The player kept this device's side over another data point that the identity leads to, and the identity could
    // not be moved yet: "<that data point id>|<its time then>", beside the copy. The game carries the choice out when
    // the service is back, and asks again only when that data point was saved since.
    std::string KeptOverKey() const { return CreateProfileString("keptOver_" + DataIdentifier()); }
    static constexpr std::size_t MaxSentDigests = 16;
    // Beside a stored value that could not be read.
    static constexpr const char* DamagedSuffix = ".damaged";
    bool SaveToServer();
    void SetSaveToServer(bool value);
    bool IsOffline() const { return _isOffline; }
    // Whether the device's copy is the server's document, taken in place of one that could not be read or at the
    // player's choice of the cloud's side, rather than what this device saved. The mark lies beside the copy and
    // reaches the disk in the same write, so that a start ended before the game's own save was settled against that
    // document still knows it at the next.
    std::string ServersCopyKey() const { return CreateProfileString("serversCopy_" + DataIdentifier()); }
    bool CopyIsTheServers() const;
    // The game's own save and the device's copy were made alike again, one written from the other: the copy is this
    // device's from here on. The mark goes with the store's next write, never ahead of what made them alike. Where the
    // game took the copy, the device and the server hold that document alike from then on.
    void CopyIsThisDevicesAgain(bool gameTookTheCopy);
    bool IsResolvingCacheConflict() const { return _isResolvingCacheConflict; }
    // Whether the last push of the device's copy over the server's document was refused because another device saved
    // since this one last read: the service kept that save, and the provider reads it at once.
    bool LastPushWasBlocked() const { return _lastPushWasBlocked; }
    // Whether the last push of the device's copy never reached the service (none listening, the connection lost).
    bool LastPushMissedTheService() const { return _lastPushMissedTheService; }

    // Starts again against the server; the callback hears whether the provider is online then.
    void GoOnline(std::function<void(bool online)> callback);
    void GoOffline();
    // The other provider's document replaces the device's copy.
    void OverrideCacheWithDataPointDataProviderContent(const DataPointDataProvider& other,
                                                       std::function<void(bool success)> callback);

    void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback) override;
    void DeleteProfileData(const std::string& profileIdentifier, Data::ResultCallback callback) override;
    void CanSave(Data::ResultCallback callback) override;
    void SaveAll(Data::ResultCallback callback) override;
    void SaveProperties(const std::vector<std::string>& keys, Data::ResultCallback callback) override;
    void SaveProperty(const std::string& key, Data::ResultCallback callback) override;
    void Deinitialize() override;
    // The usual upload: the store's write makes the container's texts, writes the copy, packs the document from them
    // and adds its digest to the list, in one go on its worker.
    bool MakesTextsAsItWrites() override;
    void SaveAllAsItWrites(std::function<Data::TextEntries()> make, Data::ResultCallback callback) override;

    Event<> WillPersist;
    Event<bool, std::string> PersistFinished;
    // The service refused an upload of the copy, with that code (812: another device saved since this one last read).
    Event<int> UploadRefused;
    // An upload of the copy could not reach the service at all: it stays on the device, and the next save tries again.
    Event<> UploadMissedTheService;
    Event<bool> OfflineStateChanged;

protected:
    std::vector<std::string> GetAllDataKeys() override;
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    // The device keeps what the service took last.
    bool KeepsSentCopy() const override { return true; }
    void DeleteKey(const std::string& key) override;
    void SetProfileString(const std::string& key, const std::string& value) override;
    void DeleteProfileKey(const std::string& key) override;
    void PersistAll(Data::ResultCallback callback) override;

    Task<> WillSendDocument(std::string digest, bool atOnce) override;
    const std::vector<std::string>& SentDigests();
    void OnUpdateDataPoint(const std::shared_ptr<DataPointResponse>& reply, Data::ResultCallback callback) override;
    void InitializeInternal(bool readOnly, Data::ResultCallback callback) override;
    void OnInitializationFinished(const std::shared_ptr<DataPointOperationResult>& result) override;
    void UpdateData(const std::shared_ptr<DataPointResponse>& reply, bool canApplyData,
                    bool invokeDataUpdateEvent) override;

private:
    // The device's copy, as the key index sees it.
    class LocalCopy final : public Data::IProviderKeysCacheDataProvider {
    public:
        explicit LocalCopy(CachedDataPointDataProvider& provider) : _provider(provider) {}
        const std::string& DataIdentifier() const override { return _provider.DataIdentifier(); }
        const std::string& ProfileIdentifier() const override { return _provider.ProfileIdentifier(); }
        Data::IDictionaryProviderFormatter* Formatter() const override { return _provider.Formatter(); }
        std::string GetString(const std::string& key) override;
        void SetString(const std::string& key, const std::string& value) override;
        void DeleteKey(const std::string& key) override;

    private:
        CachedDataPointDataProvider& _provider;
    };

    static bool HasInternet();
    bool MaySendToServer();
    void InitializeOffline(int dataPointCode);
    bool LocalCopyEquals(const DataPointResponseData& document);
    // `playerWaits`: the player chose this push and hears of its outcome, which goes once, without retries.
    void PushLocalCopy(const std::shared_ptr<DataPointResponse>& reply, std::function<void(bool)> completion,
                       bool playerWaits = false);
    static void FlushForTheStart();
    // `heldAlike`: whether the device holds the document alike with the server from then on, the game's own save
    // included; it does not where the document only takes the place of a copy that could not be read.
    void OverrideCache(const DataPointResponseData& document, bool heldAlike, std::function<void(bool)> completion);
    // The same, for a server document that the game restarts on: until then nothing from memory is saved over it.
    // `marked`: the copy is marked as the server's in the same write (see CopyIsTheServers).
    void ReplaceByServerCopy(const DataPointResponseData& document, bool marked, std::function<void(bool)> completion);
    // Keeps aside the device's copies that cannot be read, and tells whether there were any.
    bool SetAsideDamagedCopy();
    void SetAsideDamagedAgreedDocument();
    void OpenConflict(const std::shared_ptr<DataPointResponse>& reply);
    void RaiseConflict(const std::shared_ptr<DataPointResponse>& reply);
    void FinishConflict(bool coreRestartRequired, const std::string& error);
    void PersistOnline(Data::ResultCallback callback, std::shared_ptr<PreparedDocument> prepared);
    static Task<> PersistWithDigest(Data::ResultCallback callback, Ref<CachedDataPointDataProvider> self,
                                    std::shared_ptr<PreparedDocument> prepared);
    // Writes the device's copy, and sends the document if the provider may.
    void PersistCopy(Data::ResultCallback callback, std::shared_ptr<PreparedDocument> prepared);
    // The same, with the document packed by the write, which adds its digest to the list of sent digests. `texts`
    // make keys of the copy before that in the same write; `instead`, once the write is done, may take the callback
    // over for a road of its own.
    void PersistCopy(Data::ResultCallback callback, PackingElsewhere packing,
                     std::vector<KeyValueStore::Making> texts = {},
                     std::function<bool(Data::ResultCallback&)> instead = nullptr);
    // Whether the list of sent digests that this provider read is the text in the store (an older game kept it
    // elsewhere).
    bool SentDigestsAreTheStores();
    static void CopyWritten(const Ref<CachedDataPointDataProvider>& self, Data::ResultCallback callback,
                            std::shared_ptr<PreparedDocument> prepared, bool flushed);
    static Task<> CopyWrittenLater(Data::ResultCallback callback, Ref<CachedDataPointDataProvider> self,
                                   std::shared_ptr<PreparedDocument> prepared, bool flushed);
    // Keeps the document as the one last held alike; it goes to the disk with the next write of the store.
    void KeepAgreedDocument(const std::string& dataPointId, std::string_view contents, std::int64_t timestamp);
    // What an update sent: the answer's own copy of it when it brings one, else a copy of its contents.
    void KeepAgreedDocument(const std::string& dataPointId, const DataPointResponse& update, std::int64_t timestamp);
    // Which data point the agreed document is of, and its time.
    void KeepAgreedStamp(const std::string& dataPointId, std::int64_t timestamp);
    // Adds it to the list of sent digests in the store, which the next write puts on the disk.
    void KeepSentDigest(std::string digest);
    // The time of the last synchronisation as the store has it, where it is later than the internal container's.
    void TakeLaterSyncStamp(const DataPointResponseData& document);
    void RemoveKeysToRemove();
    // Refuses a save while the device's copy waits for the restart that loads the server's document.
    bool RefusedAsStale(const Data::ResultCallback& callback);
    static std::shared_ptr<DataPointOperationResult> StaleRefusal();

    LocalCopy _localCopy;
    Data::ProviderKeysCache _providerKeysCache;
    bool _isOffline = false;
    std::optional<bool> _saveToServer;
    bool _isResolvingCacheConflict = false;
    bool _lastPushWasBlocked = false;
    // The last push of the device's copy never reached the service (no refusal of its own, no document unwritten).
    bool _lastPushMissedTheService = false;
    bool _wasInitialized = false;
    // From the moment a server document replaces the device's copy until the restart that loads it, what the
    // container holds in memory is the old data: none of it may be written over the copy (the core saves every
    // container on its way down), or the next start would send it up over the server's.
    // Shared with the saves under way: one that it overtakes was of the side dropped, and its caller hears so.
    // Read by the store's worker too, which makes no text of the copy over the server's.
    std::shared_ptr<std::atomic<bool>> _replacedByServerCopy = std::make_shared<std::atomic<bool>>(false);
    // Counts what wrote the device's copy in memory: texts made by a write land only where nothing wrote it since. Read
    // by the store's worker too.
    std::shared_ptr<std::atomic<std::uint64_t>> _copyWrites = std::make_shared<std::atomic<std::uint64_t>>(0);
    Subscription _waitForResolution;
    // The list of sent digests as last read, with the text it was read from: every upload adds to it.
    std::string _sentDigestsText;
    std::vector<std::string> _sentDigests;
    // Each of them as it stands in that text, so that an upload does not write them all out again.
    std::vector<std::string> _sentDigestEntries;
};

}  // namespace Helvanta::DataPoints
