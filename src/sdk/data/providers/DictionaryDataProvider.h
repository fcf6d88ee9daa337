#pragma once

#include "engine/core/Object.h"
#include "sdk/data/providers/DictionaryProviderFormatter.h"
#include "sdk/data/providers/IDataProvider.h"

namespace Helvanta::Data {

// The base of every provider that keeps a container as texts by key: the local one, and the online ones. Loading
// fills the formatter from storage; saving writes its entries and then makes them durable, in separate steps, so
// that a remote provider can send everything at once. Keys are stored with the profile in front: "p2#key".
class DictionaryDataProvider : public Object, public IDataProvider {
    REFLECTED(DictionaryDataProvider);
    static constexpr const char* ProfileStringSeparator = "#";
    // Where a copy of unreadable data goes: the stored key with this after it.
    static constexpr const char* UnreadableCopySuffix = ".unreadable";

    // This base never raises these; a provider that does keeps events of its own.
    const Event<>& DataUpdated() const override { return _dataUpdated; }
    const Event<std::string>& PropertyDataUpdated() const override { return _propertyDataUpdated; }
    const Event<>& WillCheckDataConflict() const override { return _willCheckDataConflict; }
    const Event<>& DataConflictChecked() const override { return _dataConflictChecked; }
    const Event<ConflictingProvidersByProfile, ConflictActions>& DataUpdateConflict() const override {
        return _dataUpdateConflict;
    }
    const Event<bool, std::string>& DataConflictResolutionFinished() const override {
        return _dataConflictResolutionFinished;
    }

    bool IsInitialized() const final { return _isInitialized; }
    Object* FormatterObject() const final { return _formatterObject.get(); }
    // An object that is no provider's formatter leaves the provider without one, and is an error.
    void SetFormatterObject(std::shared_ptr<Object> formatter) final;
    IDictionaryProviderFormatter* Formatter() const { return _formatter; }
    const std::string& DataIdentifier() const override { return _dataIdentifier; }
    void SetDataIdentifier(std::string identifier) final { _dataIdentifier = std::move(identifier); }
    const std::string& ProfileIdentifier() const override { return _profileIdentifier; }
    void SetProfileIdentifier(std::string identifier) final { _profileIdentifier = std::move(identifier); }
    Configuration::SerializationFormat SerializationFormat() const final { return _serializationFormat; }
    void SetSerializationFormat(Configuration::SerializationFormat format) final { _serializationFormat = format; }

    void Initialize(ResultCallback callback) override;
    void Initialize(bool readOnly, ResultCallback callback) override;
    void Deinitialize() override { _isInitialized = false; }
    void LoadAll() final;
    void Load(const std::string& key) final;
    void SaveAll(ResultCallback callback) override;
    void SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) override;
    void SaveProperty(const std::string& key, ResultCallback callback) override;
    void DeleteAll(ResultCallback callback) override;
    void KeepUnreadableCopy() override;

    static std::string CreateProfileString(const std::string& baseString, const std::string& profileIdentifier);
    std::string CreateProfileString(const std::string& baseString) const {
        return CreateProfileString(baseString, _profileIdentifier);
    }
    std::string StripProfileString(const std::string& profileString) const;

protected:
    // For a provider whose start ends elsewhere than in this base's.
    void SetInitialized(bool isInitialized) { _isInitialized = isInitialized; }
    // The keys, without the profile, that make up the data.
    virtual std::vector<std::string> GetAllDataKeys() = 0;
    // Raw access by full key; writes and deletes may wait until persisted. A missing key reads as empty text.
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void SetProfileString(const std::string& key, const std::string& value) {
        SetString(CreateProfileString(key), value);
    }
    virtual void DeleteProfileKey(const std::string& key) { DeleteKey(CreateProfileString(key)); }
    // Make the writes and deletes so far durable, and report exactly once.
    virtual void PersistAll(ResultCallback callback) = 0;
    virtual void PersistSelectedKeys(const std::vector<std::string>& keys, ResultCallback callback) = 0;
    virtual void PersistKey(const std::string& key, ResultCallback callback) = 0;

    void SetStringWithProfileKey(const std::string& key, const std::string& value) {
        SetString(CreateProfileString(key), value);
    }
    void DeleteStringWithProfileKey(const std::string& key) { DeleteKey(CreateProfileString(key)); }
    void SetAllData();
    void SetSelectedData(const std::vector<std::string>& keys);

private:
    bool _isInitialized = false;
    std::shared_ptr<Object> _formatterObject;
    IDictionaryProviderFormatter* _formatter = nullptr;
    std::string _dataIdentifier;
    Configuration::SerializationFormat _serializationFormat = Configuration::SerializationFormat::Binary;
    std::string _profileIdentifier;

    Event<> _dataUpdated;
    Event<std::string> _propertyDataUpdated;
    Event<> _willCheckDataConflict;
    Event<> _dataConflictChecked;
    Event<ConflictingProvidersByProfile, ConflictActions> _dataUpdateConflict;
    Event<bool, std::string> _dataConflictResolutionFinished;
};

}  // namespace Helvanta::Data
