#pragma once

#include "sdk/data/containers/DataContainer.h"
#include "sdk/data/providers/DictionaryProviderFormatter.h"

namespace Helvanta::Data {

// Keeps each property as an entry of its own, so that one can be saved or deleted without rewriting the others.
class DictionaryDataContainer final : public DataContainer {
    REFLECTED(DictionaryDataContainer);

    using DataContainer::SetupProvider;
    void SetupProvider(std::shared_ptr<IDataProvider> provider, const std::string& formatterTypeName,
                       const std::string& dataSerializerTypeName) override;

    bool TryLoadAll(PropertiesData& propertiesData, const DeserializationExceptionHandler& handler) override;
    bool TryLoad(const std::string& key, PropertyDataPtr& propertyData) override;
    void SaveAll(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                 ResultCallback callback) override;
    void SaveProperties(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                        ResultCallback callback) override;
    void SaveProperty(const PropertyDataPtr& propertyData, bool forceSynchronousSerialization,
                      std::function<void(const PropertyDataPtr&, const DataResult&)> callback) override;
    void DeleteProperty(const std::string& key, bool forceSynchronousSerialization, ResultCallback callback) override;
    void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                          ResultCallback callback) override;

private:
    // Serializes the records, then has `write` hand their texts to the provider, unless a later save has landed.
    void SaveRecords(std::vector<PropertyDataPtr> records, bool forceSynchronousSerialization,
                     std::function<void(TextEntries, ResultCallback)> write, ResultCallback callback);
    // These entries become the whole container.
    void WriteAll(TextEntries content, ResultCallback landed);
    // Serializes the records one after another, then hands over the texts.
    void SerializeEach(std::vector<PropertyDataPtr> records, bool forceSynchronousSerialization,
                       std::function<void(TextEntries)> done);
    struct SerializeRun;
    static void SerializeNext(const std::weak_ptr<DictionaryDataContainer>& self,
                              const std::shared_ptr<SerializeRun>& run, bool forceSynchronousSerialization);

    IDictionaryContainerFormatter* _containerFormatter = nullptr;
};

}  // namespace Helvanta::Data
