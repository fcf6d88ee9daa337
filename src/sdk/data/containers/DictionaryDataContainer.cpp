#include "sdk/data/containers/DictionaryDataContainer.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta::Data {

DESCRIBE(DictionaryDataContainer) { type.Base<DataContainer>(); }

struct DictionaryDataContainer::PendingSave {
    // Copies of the records as they stood when the save was asked for, with the keys they are stored under; none for
    // a deletion, which works on what has landed before it.
    std::vector<std::pair<std::string, PropertyData::Snapshot>> records;
    std::vector<std::optional<std::string>> texts;
    std::size_t left = 0;
    std::function<void(TextEntries, ResultCallback)> write;
    ResultCallback callback;

    // False for a text that came already: a worker's that arrives after the container wrote it out itself.
    bool Fill(std::size_t index, std::string text) {
        if (texts[index]) return false;
        texts[index] = std::move(text);
        --left;
        return true;
    }
};

void DictionaryDataContainer::SetupProvider(std::shared_ptr<IDataProvider> provider,
                                            const std::string& formatterTypeName,
                                            const std::string& dataSerializerTypeName) {
    DataContainer::SetupProvider(std::move(provider), formatterTypeName, dataSerializerTypeName);
    if (!Provider()) return;
    _containerFormatter = dynamic_cast<IDictionaryContainerFormatter*>(Provider()->FormatterObject());
    if (!_containerFormatter) {
        Exceptions::Throw(std::invalid_argument("Invalid Formatter type '" + formatterTypeName +
                                                "'. Formatter is required to implement IDictionaryFormatter interface. "
                                                "Possible invalid remote config manipulation."));
    }
}

bool DictionaryDataContainer::TryLoadAll(PropertiesData& propertiesData,
                                         const DeserializationExceptionHandler& handler) {
    propertiesData.clear();
    if (!_containerFormatter) return false;
    Provider()->LoadAll();
    const bool skipEmpty = ContainerDefinition() && ContainerDefinition()->ignoreEmptyPropertiesWhenLoading;
    bool isWhole = true;
    for (const auto& [key, text] : _containerFormatter->PullAllData()) {
        if (skipEmpty && text.empty()) continue;
        Json json;
        PropertyDataPtr record;
        if (TryDeserialize(text, json, handler)) {
            try {
                record = PropertyData::FromJson(json);
                record->SetLoadingTag("");
            } catch (const std::exception& error) {
                // Text that reads, but is no property record: as unreadable as broken text.
                if (handler) {
                    handler(error, [self = WeakSelf(), text = text, message = std::string(error.what())](bool signal) {
                        if (const auto container = std::static_pointer_cast<DictionaryDataContainer>(self.lock());
                            signal && container)
                            container->SignalSerializationError(std::runtime_error(message), text);
                    });
                } else {
                    SignalSerializationError(error, text);
                }
            }
        }
        if (!record) isWhole = false;
        propertiesData.emplace(key, record);
    }
    return isWhole;
}

bool DictionaryDataContainer::TryLoad(const std::string& key, PropertyDataPtr& propertyData) {
    propertyData = nullptr;
    if (!_containerFormatter) return false;
    Provider()->Load(key);
    const std::string* text = _containerFormatter->PullData(key);
    Json json;
    if (!text || !TryDeserialize(*text, json, nullptr)) return false;
    try {
        propertyData = PropertyData::FromJson(json);
    } catch (const std::exception& error) {
        SignalSerializationError(error, *text);
        return false;
    }
    propertyData->SetLoadingTag("");
    return true;
}

namespace {

std::vector<PropertyDataPtr> Records(const PropertiesData& propertiesData) {
    std::vector<PropertyDataPtr> records;
    for (const auto& [key, record] : propertiesData) {
        if (!record) continue;
        record->SetKey(key);
        records.push_back(record);
    }
    return records;
}

}  // namespace

void DictionaryDataContainer::SaveRecords(std::vector<PropertyDataPtr> records, bool forceSynchronousSerialization,
                                          std::function<void(TextEntries, ResultCallback)> write,
                                          ResultCallback callback) {
    auto save = std::make_shared<PendingSave>();
    // The key travels with the copy: whatever happens to the record meanwhile, the text goes where it stood.
    for (const PropertyDataPtr& record : records) save->records.emplace_back(record->Key(), record->TakeSnapshot());
    save->texts.resize(save->records.size());
    save->left = save->records.size();
    save->write = std::move(write);
    save->callback = std::move(callback);
    Enqueue(std::move(save), forceSynchronousSerialization);
}

void DictionaryDataContainer::Enqueue(std::shared_ptr<PendingSave> save, bool forceSynchronousSerialization) {
    _pendingSaves.push_back(save);
    // A save that must land at once takes the ones before it along, written out here from their copies.
    if (forceSynchronousSerialization || !serializeOnThread) return FinishPendingSaves();
    const std::weak_ptr<DataContainer> self = WeakSelf();
    for (std::size_t index = 0; index < save->records.size(); ++index) {
        TrySerialize([snapshot = save->records[index].second] { return snapshot.ToJson(); }, false,
                     [self, save, index](bool, std::string text) {
                         if (!save->Fill(index, std::move(text))) return;
                         if (const auto container = std::static_pointer_cast<DictionaryDataContainer>(self.lock()))
                             container->LandReady();
                     });
    }
    LandReady();
}

void DictionaryDataContainer::LandReady() {
    while (!_pendingSaves.empty() && _pendingSaves.front()->left == 0) {
        const std::shared_ptr<PendingSave> save = std::move(_pendingSaves.front());
        _pendingSaves.pop_front();
        TextEntries texts;
        for (std::size_t index = 0; index < save->records.size(); ++index)
            texts.Set(save->records[index].first, std::move(*save->texts[index]));
        save->write(std::move(texts), save->callback);
    }
}

void DictionaryDataContainer::FinishPendingSaves() {
    for (const std::shared_ptr<PendingSave>& save : std::vector(_pendingSaves.begin(), _pendingSaves.end())) {
        for (std::size_t index = 0; index < save->records.size(); ++index) {
            if (save->texts[index]) continue;
            TrySerialize([&snapshot = save->records[index].second] { return snapshot.ToJson(); }, true,
                         [&save, index](bool, std::string text) { save->Fill(index, std::move(text)); });
        }
    }
    LandReady();
}

void DictionaryDataContainer::WriteAll(TextEntries content, ResultCallback landed) {
    _containerFormatter->PushAllData(std::move(content));
    Provider()->SaveAll(std::move(landed));
}

void DictionaryDataContainer::SaveAll(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                                      ResultCallback callback) {
    SaveRecords(
        Records(propertiesData), forceSynchronousSerialization,
        [this](TextEntries texts, ResultCallback landed) { WriteAll(std::move(texts), std::move(landed)); },
        std::move(callback));
}

void DictionaryDataContainer::SaveProperties(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                                             ResultCallback callback) {
    SaveRecords(
        Records(propertiesData), forceSynchronousSerialization,
        [this](TextEntries texts, ResultCallback landed) {
            _containerFormatter->PushSelectedData(texts);
            Provider()->SaveProperties(texts.Keys(), std::move(landed));
        },
        std::move(callback));
}

void DictionaryDataContainer::SaveProperty(const PropertyDataPtr& propertyData, bool forceSynchronousSerialization,
                                           std::function<void(const PropertyDataPtr&, const DataResult&)> callback) {
    SaveRecords(
        {propertyData}, forceSynchronousSerialization,
        [this, key = propertyData->Key()](TextEntries texts, ResultCallback landed) {
            for (const auto& [entry, text] : texts) _containerFormatter->PushData(entry, text);
            Provider()->SaveProperty(key, std::move(landed));
        },
        [propertyData, callback = std::move(callback)](const DataResult& result) {
            if (callback) callback(propertyData, result);
        });
}

// Deletions queue behind the saves asked for before them, and read what those wrote: an older save never brings a
// deleted entry back, and a deletion never takes a newer entry with it.
void DictionaryDataContainer::DeleteProperty(const std::string& key, bool, ResultCallback callback) {
    DeleteProperties({key}, true, std::move(callback));
}

void DictionaryDataContainer::DeleteProperties(const std::vector<std::string>& keys, bool, ResultCallback callback) {
    auto deletion = std::make_shared<PendingSave>();
    deletion->write = [this, keys](TextEntries, ResultCallback landed) {
        TextEntries content = _containerFormatter->PullAllData();
        for (const std::string& key : keys) {
            if (!content.Contains(key)) return Report(landed, Failed(DataErrorCodes::PropertyNotFound));
        }
        for (const std::string& key : keys) content.Erase(key);
        WriteAll(std::move(content), std::move(landed));
    };
    deletion->callback = std::move(callback);
    Enqueue(std::move(deletion), true);
}

}  // namespace Helvanta::Data
