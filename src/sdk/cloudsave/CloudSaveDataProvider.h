#pragma once

#include <map>
#include <memory>

#include "sdk/cloudsave/ICloudSaveService.h"
#include "sdk/core/config/ConfigNode.h"
#include "sdk/data/providers/DictionaryDataProvider.h"

namespace Helvanta::CloudDataProvider {

struct CloudDataProviderConfigNode : ConfigNode {
    REFLECTED(CloudDataProviderConfigNode);
    static constexpr std::string_view Key = "clouddataprovider";
    static constexpr std::string_view DefaultNodeFileName = "Cloud Data Provider Config Node";

    // Keeps the key list under the older entry, as keys joined by ";".
    bool useLegacyMetadataIfAvailable = false;
};

// Where the provider keeps the list of its keys, inside the cloud save's own map.
class IMetadataHandler {
public:
    virtual ~IMetadataHandler() = default;
    virtual bool IsMetadataAvailable() = 0;
    virtual std::vector<std::string> LoadKeys() = 0;
    virtual void SaveKeys(const std::vector<std::string>& keys) = 0;
};

// The list as a JSON array of strings.
class MetadataHandler final : public IMetadataHandler {
public:
    static constexpr const char* MetadataKey = "cloud_data_provider_keys";
    explicit MetadataHandler(CloudSaveInterface::ICloudSaveService& service) : _service(service) {}

    bool IsMetadataAvailable() override;
    std::vector<std::string> LoadKeys() override;
    void SaveKeys(const std::vector<std::string>& keys) override;

private:
    CloudSaveInterface::ICloudSaveService& _service;
};

// The list as the keys joined by ";", under an entry named after the provider's data identifier.
class LegacyMetadataHandler final : public IMetadataHandler {
public:
    static constexpr const char* MetadataKey = "dict_formatter_meta_{0}";
    static constexpr char MetadataSeparator = ';';
    LegacyMetadataHandler(CloudSaveInterface::ICloudSaveService& service, const std::string& dataIdentifier);

    bool IsMetadataAvailable() override;
    std::vector<std::string> LoadKeys() override;
    void SaveKeys(const std::vector<std::string>& keys) override;

private:
    CloudSaveInterface::ICloudSaveService& _service;
    std::string _key;
};

// One side of a conflict, shown to the data layer and never written: a snapshot of texts by key.
class DummyReadOnlyProvider final : public Data::DictionaryDataProvider {
    REFLECTED(DummyReadOnlyProvider);
    DummyReadOnlyProvider() = default;
    // A version without data has no keys.
    explicit DummyReadOnlyProvider(const std::optional<CloudSaveInterface::CloudMap>& snapshot);

    bool IsAvailable() const override { return true; }
    void IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) override;
    void DeleteProfileData(const std::string&, Data::ResultCallback callback) override;
    void CanSave(Data::ResultCallback callback) override;

    std::vector<std::string> GetAllDataKeys() override;
    // A key that is missing, or holds no text, reads as empty.
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override { _cache.erase(key); }

protected:
    void PersistAll(Data::ResultCallback callback) override;
    void PersistSelectedKeys(const std::vector<std::string>& keys, Data::ResultCallback callback) override;
    void PersistKey(const std::string& key, Data::ResultCallback callback) override;

private:
    CloudSaveInterface::CloudMap _cache;
};

// Keeps a data container in the cloud save's map. The provider's keys are listed in the map itself, by the metadata
// handler, and a conflict of the saved game reaches the data layer as this device's version (current) against the
// cloud's (alternative).
class CloudSaveDataProvider final : public Data::DictionaryDataProvider {
    REFLECTED(CloudSaveDataProvider);
    static constexpr const char* MissingKeysID = "no_provider_keys";

    const Event<>& WillCheckDataConflict() const override { return _willCheckDataConflict; }
    const Event<>& DataConflictChecked() const override { return _dataConflictChecked; }
    const Event<Data::ConflictingProvidersByProfile, Data::ConflictActions>& DataUpdateConflict() const override {
        return _dataUpdateConflict;
    }
    const Event<bool, std::string>& DataConflictResolutionFinished() const override {
        return _dataConflictResolutionFinished;
    }

    bool IsAvailable() const override { return true; }
    void Initialize(Data::ResultCallback callback) override;
    void Deinitialize() override;
    void IsProfileEmpty(const std::string&, std::function<void(bool, bool)> callback) override;
    void DeleteProfileData(const std::string&, Data::ResultCallback callback) override;
    void CanSave(Data::ResultCallback callback) override;

    std::vector<std::string> GetAllDataKeys() override;
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

protected:
    void PersistAll(Data::ResultCallback callback) override;
    void PersistSelectedKeys(const std::vector<std::string>&, Data::ResultCallback callback) override {
        PersistAll(std::move(callback));
    }
    void PersistKey(const std::string&, Data::ResultCallback callback) override { PersistAll(std::move(callback)); }

private:
    void OnServiceReady();
    void OnSaveConflicted(const std::shared_ptr<CloudSaveInterface::ICloudSaveConflictResolver>& resolver);
    Task<> Persist(Data::ResultCallback callback);

    Ref<CloudSaveInterface::ICloudSaveService> _service;
    std::vector<std::string> _providerKeys;
    Data::ResultCallback _initializeCallback;
    std::unique_ptr<IMetadataHandler> _metadataHandler;
    Subscription _readySubscription;
    Subscription _conflictSubscription;

    Event<> _willCheckDataConflict;
    Event<> _dataConflictChecked;
    Event<Data::ConflictingProvidersByProfile, Data::ConflictActions> _dataUpdateConflict;
    Event<bool, std::string> _dataConflictResolutionFinished;
};

}  // namespace Helvanta::CloudDataProvider
