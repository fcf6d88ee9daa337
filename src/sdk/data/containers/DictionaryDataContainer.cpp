#include "sdk/data/containers/DictionaryDataContainer.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/system/Exceptions.h"

namespace Helvanta::Data {

DESCRIBE(DictionaryDataContainer) { type.Base<DataContainer>(); }

// Builds the texts one record at a time, each waiting for the one before.
struct DictionaryDataContainer::SerializeRun {
    std::vector<PropertyDataPtr> records;
    std::size_t next = 0;
    TextEntries texts;
    std::function<void(TextEntries)> done;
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
                record->loadingTag = "";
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
    propertyData->loadingTag = "";
    return true;
}

void DictionaryDataContainer::SerializeEach(std::vector<PropertyDataPtr> records, bool forceSynchronousSerialization,
                                            std::function<void(TextEntries)> done) {
    auto run = std::make_shared<SerializeRun>(SerializeRun{.records = std::move(records), .done = std::move(done)});
    SerializeNext(std::static_pointer_cast<DictionaryDataContainer>(SharedSelf()), run, forceSynchronousSerialization);
}

void DictionaryDataContainer::SerializeNext(const std::weak_ptr<DictionaryDataContainer>& self,
                                            const std::shared_ptr<SerializeRun>& run,
                                            bool forceSynchronousSerialization) {
    const auto container = self.lock();
    // A container that is gone has nobody left to save for.
    if (!container) return;
    if (run->next == run->records.size()) return run->done(std::move(run->texts));
    const PropertyDataPtr record = run->records[run->next++];
    container->TrySerialize([snapshot = record->TakeSnapshot()] { return snapshot.ToJson(); },
                            forceSynchronousSerialization,
                            [self, run, key = record->Key(), forceSynchronousSerialization](bool, std::string text) {
                                run->texts.Set(key, std::move(text));
                                SerializeNext(self, run, forceSynchronousSerialization);
                            });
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
    SerializeEach(
        std::move(records), forceSynchronousSerialization,
        [this, number = BeginPush(), write = std::move(write), callback = std::move(callback)](TextEntries texts) {
            Land(number, [&](ResultCallback landed) { write(std::move(texts), std::move(landed)); }, callback);
        });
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

void DictionaryDataContainer::DeleteProperty(const std::string& key, bool, ResultCallback callback) {
    TextEntries content = _containerFormatter->PullAllData();
    if (!content.Erase(key)) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    Land(
        BeginPush(), [&](ResultCallback landed) { WriteAll(std::move(content), std::move(landed)); },
        std::move(callback));
}

void DictionaryDataContainer::DeleteProperties(const std::vector<std::string>& keys, bool, ResultCallback callback) {
    TextEntries content = _containerFormatter->PullAllData();
    for (const std::string& key : keys) {
        if (!content.Contains(key)) return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    }
    for (const std::string& key : keys) content.Erase(key);
    Land(
        BeginPush(), [&](ResultCallback landed) { WriteAll(std::move(content), std::move(landed)); },
        std::move(callback));
}

}  // namespace Helvanta::Data
