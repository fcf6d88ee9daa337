#pragma once

#include "sdk/data/providers/ProviderKeysCache.h"

namespace Helvanta::Data {

// The store could not put a save on disk (it is full, say); the changes wait in it for the next flush.
class StoreWriteFailed final : public DataOperationResult {
public:
    StoreWriteFailed()
        : DataOperationResult(false, DataErrorCodes::CannotSaveData, "The store could not write to the disk.") {}
};

// The local provider: the engine's key-value store, the same one that holds the game's save. Its persist is the
// store's flush, which commits whatever either of them changed in one transaction; it reports on a later frame, once
// the transaction is on disk.
class PlayerPrefsDataProvider final : public KeysStoringDictionaryDataProvider {
    REFLECTED(PlayerPrefsDataProvider);

    bool IsAvailable() const override { return true; }
    void CanSave(ResultCallback callback) override { Report(callback, Succeeded()); }

    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;

protected:
    // An index that lists what the store does not hold is set aside, with a copy kept, and the data starts empty.
    std::vector<std::string> GetAllDataKeys() override;
    void PersistAll(ResultCallback callback) override;
    void PersistSelectedKeys(const std::vector<std::string>&, ResultCallback callback) override {
        PersistAll(std::move(callback));
    }
    void PersistKey(const std::string&, ResultCallback callback) override { PersistAll(std::move(callback)); }

private:
    bool _isIndexChecked = false;
};

}  // namespace Helvanta::Data
