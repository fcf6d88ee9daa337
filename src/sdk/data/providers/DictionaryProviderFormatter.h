#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/data/providers/TextEntries.h"

namespace Helvanta::Data {

// Marks the objects through which containers hand text to a provider.
class IFormatter {
public:
    virtual ~IFormatter() = default;
};

// The provider's side of a key-value formatter.
class IDictionaryProviderFormatter : public virtual IFormatter {
public:
    // Keys that left the data and must be deleted from storage at the next full write.
    virtual std::vector<std::string>& KeysToRemove() = 0;
    virtual void SetAllData(TextEntries data) = 0;
    virtual void SetSelectedData(const TextEntries& data) = 0;
    virtual void SetData(const std::string& key, std::string value) = 0;
    virtual const TextEntries& GetAllData() const = 0;
    // Null when absent.
    virtual const std::string* GetData(const std::string& key) const = 0;
};

// A container's side of a key-value formatter: one text per property.
class IDictionaryContainerFormatter : public virtual IFormatter {
public:
    virtual void PushAllData(TextEntries data) = 0;
    virtual void PushSelectedData(const TextEntries& data) = 0;
    virtual void PushData(const std::string& key, std::string value) = 0;
    virtual const TextEntries& PullAllData() const = 0;
    virtual const std::string* PullData(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

// The provider's picture of its data: a cache of texts, and the keys that left it.
class DictionaryProviderFormatter : public Object, public IDictionaryProviderFormatter {
    REFLECTED(DictionaryProviderFormatter);

    std::vector<std::string>& KeysToRemove() override { return _keysToRemove; }
    void SetAllData(TextEntries data) override;
    void SetSelectedData(const TextEntries& data) override;
    void SetData(const std::string& key, std::string value) override;
    const TextEntries& GetAllData() const override { return _cache; }
    const std::string* GetData(const std::string& key) const override { return _cache.Find(key); }

protected:
    // Replaced texts of at least this length in all are freed on a worker.
    static constexpr std::size_t LetGoOnWorkerFrom = 4096;
    TextEntries _cache;
    std::vector<std::string> _keysToRemove;
};

class DictionaryContainerFormatter final : public DictionaryProviderFormatter, public IDictionaryContainerFormatter {
    REFLECTED(DictionaryContainerFormatter);

    void PushAllData(TextEntries data) override { SetAllData(std::move(data)); }
    void PushSelectedData(const TextEntries& data) override { SetSelectedData(data); }
    void PushData(const std::string& key, std::string value) override { SetData(key, std::move(value)); }
    const TextEntries& PullAllData() const override { return GetAllData(); }
    const std::string* PullData(const std::string& key) const override { return GetData(key); }
    void DeleteKey(const std::string& key) override;
};

}  // namespace Helvanta::Data
