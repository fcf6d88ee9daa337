#pragma once

#include <deque>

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

protected:
    // A save still on a worker is written out here and now from its copies, and every save asked for lands: the
    // restart that follows a deinitialisation reads the store again, and must find them all, and a clear that follows
    // finds nothing left to land after it.
    void FinishPendingSaves() override;

private:
    // One save or deletion, from the moment it is asked for until its texts reach the provider.
    struct PendingSave;
    // Writes the records out from copies of them (on a worker when the container serializes there), then has `write`
    // hand their texts to the provider once every save asked for before has done so: a save of one entry is no picture
    // of the whole container, so none is skipped, and none lands before an older one.
    void SaveRecords(std::vector<PropertyDataPtr> records, bool forceSynchronousSerialization,
                     std::function<void(TextEntries, ResultCallback)> write, ResultCallback callback);
    void Enqueue(std::shared_ptr<PendingSave> save, bool forceSynchronousSerialization);
    // Lands the saves at the front of the queue whose texts are ready.
    void LandReady();
    // These entries become the whole container.
    void WriteAll(TextEntries content, ResultCallback landed);

    std::deque<std::shared_ptr<PendingSave>> _pendingSaves;
    IDictionaryContainerFormatter* _containerFormatter = nullptr;
};

}  // namespace Helvanta::Data
