/*
 * Moves a container's texts between a keyed store, reached through virtual methods, and a
 * formatter that holds them under bare keys. Loading reads each key under its profile prefix and
 * hands the text to the formatter; saving first issues the formatter's texts as writes and then
 * asks for them to be persisted. The formatter has to be set beforehand, since loads and SaveAll
 * move no text without one.
 */
#include "sdk/data/providers/DictionaryDataProvider.h"

#include "engine/core/reflection/Describe.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta::Data {

DESCRIBE(DictionaryDataProvider) {}

void DictionaryDataProvider::SetFormatterObject(std::shared_ptr<Object> formatter) {
    _formatterObject = std::move(formatter);
    // Points into _formatterObject, which keeps it alive, so the two are set together. A null
    // object also ends in the error below.
    _formatter = dynamic_cast<IDictionaryProviderFormatter*>(_formatterObject.get());
    if (!_formatter) {
        Exceptions::Throw(std::invalid_argument(
            "Invalid formatter type. Formatter has to implement IDictionaryProviderFormatter interface"));
    }
}

void DictionaryDataProvider::Initialize(ResultCallback callback) {
    Log::InfoFormat("Initialize Dictionary Data Provider with identifier '{0}' and profile '{1}'", _dataIdentifier,
                    _profileIdentifier);
    _isInitialized = true;
    Report(callback, Succeeded());
}

void DictionaryDataProvider::Initialize(bool, ResultCallback callback) { Initialize(std::move(callback)); }

void DictionaryDataProvider::LoadAll() {
    TextEntries data;
    for (const std::string& key : GetAllDataKeys()) data.Set(key, GetString(CreateProfileString(key)));
    if (_formatter) _formatter->SetAllData(std::move(data));
}

void DictionaryDataProvider::Load(const std::string& key) {
    if (_formatter) _formatter->SetData(key, GetString(CreateProfileString(key)));
}

void DictionaryDataProvider::SetAllData() {
    if (!_formatter) return;
    for (const auto& [key, text] : _formatter->GetAllData()) SetProfileString(key, text);
    // Deletes follow the writes, so a key found in both lists ends up deleted. The list is then
    // cleared, or the next save would delete the same keys again.
    for (const std::string& key : _formatter->KeysToRemove()) DeleteProfileKey(key);
    _formatter->KeysToRemove().clear();
}

void DictionaryDataProvider::SetSelectedData(const std::vector<std::string>& keys) {
    if (!_formatter) return;
    for (const std::string& key : keys) {
        const std::string* text = _formatter->GetData(key);
        // A key the formatter lacks is written as empty text, not deleted as SetAllData does with
        // the keys to remove.
        SetProfileString(key, text ? *text : std::string());
    }
}

void DictionaryDataProvider::SaveAll(ResultCallback callback) {
    SetAllData();
    PersistAll(std::move(callback));
}

void DictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys, ResultCallback callback) {
    SetSelectedData(keys);
    std::vector<std::string> profileKeys;
    // Persisting takes full keys, while SetSelectedData took the bare ones and had the prefix
    // added on writing.
    for (const std::string& key : keys) profileKeys.push_back(CreateProfileString(key));
    PersistSelectedKeys(profileKeys, std::move(callback));
}

void DictionaryDataProvider::SaveProperty(const std::string& key, ResultCallback callback) {
    const std::string* text = _formatter ? _formatter->GetData(key) : nullptr;
    SetProfileString(key, text ? *text : std::string());
    PersistKey(CreateProfileString(key), std::move(callback));
}

void DictionaryDataProvider::DeleteAll(ResultCallback callback) {
    for (const std::string& key : GetAllDataKeys()) DeleteProfileKey(key);
    PersistAll(std::move(callback));
}

void DictionaryDataProvider::KeepUnreadableCopy() {
    for (const std::string& key : GetAllDataKeys()) {
        const std::string stored = CreateProfileString(key);
        // With profile "p2", the text under "p2#gold" is copied to "p2#gold.unreadable", replacing
        // an earlier copy; the original stays.
        SetString(stored + UnreadableCopySuffix, GetString(stored));
    }
}

std::string DictionaryDataProvider::CreateProfileString(const std::string& baseString,
                                                        const std::string& profileIdentifier) {
    return profileIdentifier.empty() ? baseString : profileIdentifier + ProfileStringSeparator + baseString;
}

std::string DictionaryDataProvider::StripProfileString(const std::string& profileString) const {
    if (_profileIdentifier.empty()) return profileString;
    // The 1 is the separator. The prefix is cut by length, without comparing it: for "p2" it is 3,
    // so "p2#gold" gives "gold" and "p2#" gives empty text.
    const std::size_t prefix = _profileIdentifier.size() + 1;
    return prefix >= profileString.size() ? std::string() : profileString.substr(prefix);
}

}  // namespace Helvanta::Data
