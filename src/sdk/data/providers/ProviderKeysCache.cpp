/*
 * Keeps the list of keys that a provider has in a flat store, and wraps the provider's saves
 * around it. The list is read from the store on first need, changed in memory, and written back by
 * SetKeys when the dirty flag is up. The provider calls the index as it sets or deletes entries,
 * and the index calls back into the provider's GetString, SetString and DeleteKey. A save first
 * drops the keys that left the data, then sets the texts, then writes the index, and persists
 * last, so that one persist covers both entries and index.
 */
#include "sdk/data/providers/ProviderKeysCache.h"

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/core/reflection/Describe.h"

namespace Helvanta::Data {

DESCRIBE(KeysStoringDictionaryDataProvider) { type.Base<DictionaryDataProvider>(); }

const std::vector<std::string>& ProviderKeysCache::Keys() {
    LoadIfNeeded();
    return *_keys;
}

// Drops changes not written yet: the flag goes down and the list becomes what the store holds.
// Empty text gives an empty list, which still counts as loaded.
void ProviderKeysCache::LoadKeys() {
    _isKeysDirty = false;
    _keys = DeserializeMetadataKeys(_provider.GetString(GetProfileMetadataKey()));
}

// The list is loaded before the flag goes up, because LoadKeys lowers it. A key already listed
// changes nothing, so saving known keys again causes no write of the index.
void ProviderKeysCache::AddNewKey(const std::string& key) {
    LoadIfNeeded();
    if ((std::ranges::find(*_keys, key) != std::ranges::end(*_keys))) return;
    _keys->push_back(key);
    _isKeysDirty = true;
}

void ProviderKeysCache::RemoveExistingKey(const std::string& key) {
    LoadIfNeeded();
    if (std::erase(*_keys, key) > 0) _isKeysDirty = true;
    // Once no key is left the stored index goes at once, without waiting for SetKeys.
    if (_keys->empty()) _provider.DeleteKey(GetProfileMetadataKey());
}

// Takes the formatter's removed keys out of the index, not their entries out of the store, and
// leaves the formatter's own list as it is. The flag goes up even when none of them was listed.
void ProviderKeysCache::RemoveUnusedKeys() {
    IDictionaryProviderFormatter* formatter = _provider.Formatter();
    if (!formatter || formatter->KeysToRemove().empty()) return;
    LoadIfNeeded();
    for (const std::string& key : formatter->KeysToRemove()) std::erase(*_keys, key);
    _isKeysDirty = true;
}

void ProviderKeysCache::SetKeys() {
    if (!_isKeysDirty) return;
    LoadIfNeeded();
    if (_keys->empty()) {
        _provider.DeleteKey(GetProfileMetadataKey());
    } else {
        _provider.SetString(GetProfileMetadataKey(), Strings::Join(std::string(1, MetaSeparator), *_keys));
    }
    _isKeysDirty = false;
}

// The empty list counts as loaded, so the stored one is not read again. The next SetKeys deletes
// the stored index, or overwrites it if keys were added by then.
void ProviderKeysCache::Reset() {
    _keys.emplace();
    _isKeysDirty = true;
}

// Looks at the stored text, not at the list in memory, so keys that SetKeys has not written yet do
// not count.
bool ProviderKeysCache::ProfileMetadataKeyExists(const std::string& profileIdentifier) {
    return !_provider.GetString(GetProfileMetadataKey(profileIdentifier, _provider.DataIdentifier())).empty();
}

void ProviderKeysCache::DeleteProfileKeys(const std::string& profileIdentifier) {
    const std::string indexKey = GetProfileMetadataKey(profileIdentifier, _provider.DataIdentifier());
    // The index is read before it is deleted, since it alone names the entries to delete here.
    for (const std::string& key : DeserializeMetadataKeys(_provider.GetString(indexKey)))
        _provider.DeleteKey(DictionaryDataProvider::CreateProfileString(key, profileIdentifier));
    _provider.DeleteKey(indexKey);
    // The index in memory is the deleted one's when that profile is this provider's own.
    if (profileIdentifier == _provider.ProfileIdentifier()) {
        _keys.emplace();
        _isKeysDirty = false;
    }
}

std::string ProviderKeysCache::GetProfileMetadataKey() const {
    return GetProfileMetadataKey(_provider.ProfileIdentifier(), _provider.DataIdentifier());
}

std::string ProviderKeysCache::GetMetadataKey(const std::string& dataIdentifier) {
    return Strings::Format(MetadataKeyFormat, dataIdentifier);
}

std::string ProviderKeysCache::GetProfileMetadataKey(const std::string& profileIdentifier,
                                                     const std::string& dataIdentifier) {
    return DictionaryDataProvider::CreateProfileString(GetMetadataKey(dataIdentifier), profileIdentifier);
}

// Splits at the separator and keeps the first of equal keys: "a;b;a" gives "a" and "b". Empty text
// gives no keys, while "a;" gives "a" and an empty key.
std::vector<std::string> ProviderKeysCache::DeserializeMetadataKeys(std::string_view text) {
    std::vector<std::string> keys;
    if (text.empty()) return keys;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(MetaSeparator, start);
        std::string key(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!(std::ranges::find(keys, key) != std::ranges::end(keys))) keys.push_back(std::move(key));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return keys;
}

void KeysStoringDictionaryDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                                       std::function<void(bool, bool)> callback) {
    const bool isEmpty = !_providerKeysCache.ProfileMetadataKeyExists(profileIdentifier);
    if (callback) callback(true, isEmpty);
}

void KeysStoringDictionaryDataProvider::DeleteProfileData(const std::string& profileIdentifier,
                                                          ResultCallback callback) {
    _providerKeysCache.DeleteProfileKeys(profileIdentifier);
    Report(callback, Succeeded());
}

void KeysStoringDictionaryDataProvider::SaveAll(ResultCallback callback) {
    _providerKeysCache.RemoveUnusedKeys();
    SetAllData();
    _providerKeysCache.SetKeys();
    PersistAll(std::move(callback));
}

void KeysStoringDictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) {
    _providerKeysCache.RemoveUnusedKeys();
    SetSelectedData(keys);
    _providerKeysCache.SetKeys();
    std::vector<std::string> profileKeys;
    for (const std::string& key : keys) profileKeys.push_back(CreateProfileString(key));
    PersistSelectedKeys(profileKeys, std::move(callback));
}

// A key that the formatter lacks is stored as empty text and indexed all the same, not skipped.
void KeysStoringDictionaryDataProvider::SaveProperty(const std::string& key, ResultCallback callback) {
    _providerKeysCache.RemoveUnusedKeys();
    const std::string* text = Formatter() ? Formatter()->GetData(key) : nullptr;
    SetProfileString(key, text ? *text : std::string());
    // Must follow SetProfileString, which may add the key; an index written earlier would lack it.
    _providerKeysCache.SetKeys();
    PersistKey(CreateProfileString(key), std::move(callback));
}

// The index holds the bare key and the store the one with the profile in it, so that
// DeleteProfileKeys can build the stored name for whichever profile it is given.
void KeysStoringDictionaryDataProvider::SetProfileString(const std::string& key, const std::string& value) {
    _providerKeysCache.AddNewKey(key);
    static_cast<IProviderKeysCacheDataProvider*>(this)->SetString(CreateProfileString(key), value);
}

void KeysStoringDictionaryDataProvider::DeleteProfileKey(const std::string& key) {
    _providerKeysCache.RemoveExistingKey(key);
    static_cast<IProviderKeysCacheDataProvider*>(this)->DeleteKey(CreateProfileString(key));
}

}  // namespace Helvanta::Data
