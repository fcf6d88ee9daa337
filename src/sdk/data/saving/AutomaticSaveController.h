#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "sdk/data/properties/PropertyData.h"

namespace Helvanta::Data {

class DataContainerController;
class DataContainerControllers;
class DataSaveController;
class Properties;

// Saves containers by their saving mode: minimal and aggressive ones when the app is paused or quits, and each
// property of an aggressive one when it is created or changes. Every such save is immediate and waited for by nobody.
class AutomaticSaveController {
public:
    AutomaticSaveController(Properties* properties, DataContainerControllers* dataContainerControllers,
                            DataSaveController* dataSaveController)
        : _dataContainerControllers(dataContainerControllers),
          _properties(properties),
          _dataSaveController(dataSaveController) {}

    void Initialize() { AttachSaveEvents(); }
    void Deinitialize() { DetachSaveEvents(); }
    // Re-attaches when a remote patch changed some container's saving mode.
    void UpdateConfigSettings();
    void AttachSaveEvents();
    void DetachSaveEvents();
    void DetachPropertiesEvents(const std::vector<PropertyDataPtr>& propertiesData);

    std::size_t MinimalContainerCount() const { return _minimalDataContainerControllers.size(); }
    std::size_t AggressiveContainerCount() const { return _aggressiveDataContainerControllers.size(); }

private:
    bool IsAggressive(const std::string& containerKey) const {
        return _aggressiveDataContainerControllers.contains(containerKey);
    }
    void SaveMinimalContainers();
    void WatchProperty(PropertyData& record);
    void OnPropertyCreated(PropertyData& record);
    void OnPropertyUpdated(PropertyData& record);

    DataContainerControllers* _dataContainerControllers;
    Properties* _properties;
    DataSaveController* _dataSaveController;
    std::vector<DataContainerController*> _minimalDataContainerControllers;
    std::map<std::string, DataContainerController*> _aggressiveDataContainerControllers;
    DisposableGroup _appEvents;
    DisposableGroup _registryEvents;
    std::map<std::string, Subscription> _valueHandlers;
};

}  // namespace Helvanta::Data
