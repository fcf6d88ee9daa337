#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/data/providers/DictionaryDataProvider.h"

namespace Helvanta::Data {

// What a key index needs of the provider that it lists the keys of.
class IProviderKeysCacheDataProvider {
public:
    virtual ~IProviderKeysCacheDataProvider() = default;
    virtual const std::string& DataIdentifier() const = 0;
    virtual const std::string& ProfileIdentifier() const = 0;
    virtual IDictionaryProviderFormatter* Formatter() const = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

// The list of a provider's keys over a flat store, kept in the entry "dict_formatter_meta_<data id>" of each profile as
// the keys joined by ";". Keys keep the order in which they first came; keys must not hold ";".
class ProviderKeysCache {
public:
    static constexpr const char* MetadataKeyFormat = "dict_formatter_meta_{0}";
    static constexpr char MetaSeparator = ';';

    explicit ProviderKeysCache(IProviderKeysCacheDataProvider& provider) : _provider(provider) {}

    const std::vector<std::string>& Keys();
    void LoadKeys();
    void AddNewKey(const std::string& key);
    void RemoveExistingKey(const std::string& key);
    void RemoveUnusedKeys();
    // Writes the index when it changed; an empty one is deleted.
    void SetKeys();
    // Starts a new, empty index that replaces the stored one at the next write.
    void Reset();
    bool ProfileMetadataKeyExists(const std::string& profileIdentifier);
    void DeleteProfileKeys(const std::string& profileIdentifier);
    std::string GetProfileMetadataKey() const;

    static std::string GetMetadataKey(const std::string& dataIdentifier);
    static std::string GetProfileMetadataKey(const std::string& profileIdentifier, const std::string& dataIdentifier);
    static std::vector<std::string> DeserializeMetadataKeys(std::string_view text);

private:
    void LoadIfNeeded() {
        if (!_keys) LoadKeys();
    }

    IProviderKeysCacheDataProvider& _provider;
    bool _isKeysDirty = false;
    std::optional<std::vector<std::string>> _keys;
};

// A provider over a flat key-value store, which lists its own keys in a key index.
class KeysStoringDictionaryDataProvider : public DictionaryDataProvider, public IProviderKeysCacheDataProvider {
    REFLECTED(KeysStoringDictionaryDataProvider);

    KeysStoringDictionaryDataProvider() : _providerKeysCache(*this) {}

    const std::string& DataIdentifier() const final { return DictionaryDataProvider::DataIdentifier(); }
    const std::string& ProfileIdentifier() const final { return DictionaryDataProvider::ProfileIdentifier(); }
    IDictionaryProviderFormatter* Formatter() const final { return DictionaryDataProvider::Formatter(); }

    void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback) override;
    void DeleteProfileData(const std::string& profileIdentifier, ResultCallback callback) override;
    void SaveAll(ResultCallback callback) override;
    void SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) override;
    void SaveProperty(const std::string& key, ResultCallback callback) override;

protected:
    std::vector<std::string> GetAllDataKeys() override { return _providerKeysCache.Keys(); }
    void SetProfileString(const std::string& key, const std::string& value) override;
    void DeleteProfileKey(const std::string& key) override;
    ProviderKeysCache& KeysCache() { return _providerKeysCache; }

private:
    ProviderKeysCache _providerKeysCache;
};

}  // namespace Helvanta::Data
