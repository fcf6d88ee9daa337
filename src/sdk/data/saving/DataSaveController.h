/*
 * Declares the front door for saving stored properties and the containers that hold them. Callers
 * name what to save by key, or pass the resolved controller or record to the Explicit variants,
 * which are also what the batcher calls to carry out its queued requests. Outcomes travel two
 * ways: through the callback of the request and through public events. Saves in progress are
 * tracked in semaphore maps, which are kept separately for containers, for properties by
 * container, and for single properties.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/collections/Semaphore.h"
#include "sdk/data/DataOperationResult.h"
#include "sdk/data/properties/PropertyData.h"

namespace Helvanta::Data {

namespace Configuration {
struct DataContainerConfigurationChange;
}

class DataContainerController;
class DataContainerControllers;
class Properties;
class SaveRequestBatcher;

// Every write of stored properties goes through here: at once, or queued in the batcher when the container batches
// or is being saved; moved properties first, into their new containers; each outcome reported exactly once, and
// what was queued for a container meanwhile saved right after it.
class DataSaveController {
public:
    DataSaveController(Properties* properties, DataContainerControllers* dataContainerControllers);
    ~DataSaveController();

    void Initialize(std::string internalContainerKey, const std::string& batcherTypeName);
    void Deinitialize();
    void ChangeConfiguration(const std::string& containerKey,
                             const Configuration::DataContainerConfigurationChange& configuration);
    bool HasBatcher() const { return _saveRequestBatcher != nullptr; }

    void SaveContainer(const std::string& containerKey, bool isImmediate, KeyResultCallback callback);
    void SaveProperty(const std::string& propertyKey, bool isImmediate, KeyResultCallback callback);
    void SaveAll(bool isImmediate, ResultCallback callback);
    // The batcher passes isImmediate as false when a batching window has run out, and as true when
    // a caller forced the flush or the batcher is shutting down.
    void SaveContainerExplicit(DataContainerController& controller, bool isImmediate, KeyResultCallback callback);
    void SavePropertyExplicit(const PropertyDataPtr& propertyData, DataContainerController& controller,
                              bool isImmediate, KeyResultCallback callback);
    // One result covers the whole list, so a caller with a callback per property has to pass that
    // result on to each of them.
    void SavePropertiesExplicit(const std::vector<PropertyDataPtr>& propertiesData, bool isImmediate,
                                ResultCallback callback);

    bool IsSavingContainer(const std::string& containerKey) const;
    // Takes a container key, not a property key.
    bool IsSavingPropertyInContainer(const std::string& containerKey) const;
    bool IsSavingProperty(const PropertyDataPtr& propertyData) const;

    Event<std::string> WillSaveContainer;
    Event<std::string> SavingContainerSucceeded;
    Event<std::string> SavingContainerFailed;
    Event<std::string, DataResult> SavingContainerFinished;
    Event<std::string> WillSaveProperty;
    Event<std::string> SavingPropertySucceeded;
    Event<std::string> SavingPropertyFailed;
    Event<std::string, DataResult> SavingPropertyFinished;
    Event<std::string> DataSaveError;

private:
    bool MustBatch(const DataContainerController& controller) const;
    bool MustBatch(const PropertyDataPtr& propertyData, const DataContainerController& controller) const;
    void SetContainerSaveStatus(const std::string& containerKey, bool saveStatus);
    void SetPropertySaveStatus(const PropertyDataPtr& propertyData, bool saveStatus);
    void SaveAllContainerProperties(DataContainerController& controller, bool isImmediate, KeyResultCallback callback);
    void SavePropertiesByGroups(const std::vector<PropertyDataPtr>& propertiesData, bool isImmediate,
                                ResultCallback callback);
    void PerformMovedPropertiesSave(bool isImmediate, ResultCallback callback);
    // The shared pointer lets a pending callback keep the key list alive after the call that
    // started the work has returned.
    void SaveMovedContainers(std::shared_ptr<std::vector<std::string>> keys, std::size_t next, bool isImmediate,
                             ResultCallback callback);
    void Drain(const std::string& containerKey, bool isImmediate);

    // Plain pointers carry no ownership, so both objects must outlive their use here.
    Properties* _properties;
    DataContainerControllers* _dataContainerControllers;
    std::shared_ptr<SaveRequestBatcher> _saveRequestBatcher;
    // The query methods are const, so they cannot use operator[], which would insert an entry for
    // an unknown key.
    std::map<std::string, Semaphore> _containerSaveInfo;
    std::map<std::string, Semaphore> _propertiesInContainerSave;
    // Keyed by the record handle itself, whereas the two maps above use the container key.
    std::map<PropertyDataPtr, Semaphore> _propertiesSaveInfo;
    std::string _internalContainerKey;
    // Checked by callbacks that may come after the controller is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Helvanta::Data
