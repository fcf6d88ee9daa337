#include "sdk/data/providers/DictionaryProviderFormatter.h"

#include <utility>

#include "engine/core/async/Worker.h"
#include "engine/core/reflection/Describe.h"

namespace Helvanta::Data {

DESCRIBE(DictionaryProviderFormatter) {}
DESCRIBE(DictionaryContainerFormatter) { type.Base<DictionaryProviderFormatter>(); }

void DictionaryProviderFormatter::SetAllData(TextEntries data) {
    for (const auto& [key, text] : _cache) {
        if (!data.Contains(key)) _keysToRemove.push_back(key);
    }
    // A key that came back is no longer to be deleted.
    std::erase_if(_keysToRemove, [&](const std::string& key) { return data.Contains(key); });
    TextEntries replaced = std::exchange(_cache, std::move(data));
    // The texts of a container that serializes on a worker came from there, and a long one goes back to be freed.
    std::size_t length = 0;
    for (const auto& [key, text] : replaced) length += text.size();
    if (length >= LetGoOnWorkerFrom) LetGoOnWorker(std::move(replaced));
}

void DictionaryProviderFormatter::SetSelectedData(const TextEntries& data) {
    for (const auto& [key, text] : data) SetData(key, text);
}

void DictionaryProviderFormatter::SetData(const std::string& key, std::string value) {
    std::erase(_keysToRemove, key);
    _cache.Set(key, std::move(value));
}

void DictionaryContainerFormatter::DeleteKey(const std::string& key) {
    if (_cache.Erase(key)) _keysToRemove.push_back(key);
}

}  // namespace Helvanta::Data
