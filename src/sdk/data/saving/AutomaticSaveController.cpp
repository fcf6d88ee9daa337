/*
 * Turns app and property events into save requests for the containers whose saving mode asks for
 * them. Attaching sorts the containers into a list saved on pause and quit and a map whose
 * properties are also watched one by one; the handlers then call the save controller. A change of
 * configuration is compared with that list and map, and a difference leads to a detach followed by
 * a new attach.
 */
#include "sdk/data/saving/AutomaticSaveController.h"

#include "sdk/core/Core.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/services/UpdateHostService.h"
#include "sdk/data/containers/DataContainerControllers.h"
#include "sdk/data/properties/Properties.h"
#include "sdk/data/saving/DataSaveController.h"

namespace Helvanta::Data {

using Configuration::SavingMode;

// Rebuilds the list and the map but adds to the app and registry subscriptions, so a repeated
// attach needs DetachSaveEvents before it; otherwise one pause would ask for the same saves twice.
void AutomaticSaveController::AttachSaveEvents() {
    Log::Info("Attaching automatic save events..");
    _minimalDataContainerControllers.clear();
    _aggressiveDataContainerControllers.clear();
    for (const auto& controller : _dataContainerControllers->Controllers()) {
        const SavingMode mode = controller->Configuration().savingMode;
        if (mode == SavingMode::ManualOnly) continue;
        _minimalDataContainerControllers.push_back(controller.get());
        // An aggressive container is in both collections, so it is saved on pause and quit as
        // well.
        if (mode == SavingMode::Aggresive) _aggressiveDataContainerControllers[controller->Key()] = controller.get();
    }
    if (_minimalDataContainerControllers.empty() && _aggressiveDataContainerControllers.empty()) return;

    Log::InfoFormat("Attaching automatic save events for '{0}' minimal containers.",
                    _minimalDataContainerControllers.size());
    if (const auto host = Core::UpdateHost()) {
        _appEvents += host->ApplicationPause.Subscribe([this](bool paused) {
            if (paused) SaveMinimalContainers();
        });
        _appEvents += host->ApplicationQuit.Subscribe([this] { SaveMinimalContainers(); });
    }
    // Without a property registry there is nothing to watch, but the pause and quit saves above
    // stay attached.
    if (!_properties || _aggressiveDataContainerControllers.empty()) return;
    Log::InfoFormat("Attaching automatic save events for '{0}' aggressive containers.",
                    _aggressiveDataContainerControllers.size());
    _registryEvents +=
        _properties->PropertyCreated.Subscribe([this](PropertyData& record) { OnPropertyCreated(record); });
    _registryEvents +=
        _properties->PropertyRemoved.Subscribe([this](PropertyData& record) { _valueHandlers.erase(record.Key()); });
    // Properties that exist already raise no creation event, so they are watched from here.
    for (const auto& [key, controller] : _aggressiveDataContainerControllers) {
        for (const auto& [propertyKey, record] : controller->GetContainerProperties()) WatchProperty(*record);
    }
}

// Leaves the list and the map as they are, so the container counts and IsAggressive answer as
// before until the next attach.
void AutomaticSaveController::DetachSaveEvents() {
    _appEvents.Clear();
    _registryEvents.Clear();
    _valueHandlers.clear();
}

void AutomaticSaveController::DetachPropertiesEvents(const std::vector<PropertyDataPtr>& propertiesData) {
    if (_aggressiveDataContainerControllers.empty()) return;
    for (const PropertyDataPtr& record : propertiesData) {
        if (record && IsAggressive(record->CurrentDataContainerKey())) _valueHandlers.erase(record->Key());
    }
}

void AutomaticSaveController::UpdateConfigSettings() {
    bool changed = false;
    for (const auto& controller : _dataContainerControllers->Controllers()) {
        const SavingMode mode = controller->Configuration().savingMode;
        const bool inList = (std::ranges::find(_minimalDataContainerControllers, controller.get()) !=
                             std::ranges::end(_minimalDataContainerControllers));
        const bool inMap = IsAggressive(controller->Key());
        // Compares the mode with the current membership. A container that goes from Minimal to
        // Aggresive is in the list but not in the map, so the last test holds; one that goes back
        // is still in the map, so the middle test holds.
        changed = changed || (mode == SavingMode::ManualOnly && (inList || inMap)) ||
                  (mode == SavingMode::Minimal && (!inList || inMap)) || (mode == SavingMode::Aggresive && !inMap);
    }
    if (!changed) return;
    DetachSaveEvents();
    AttachSaveEvents();
}

void AutomaticSaveController::SaveMinimalContainers() {
    for (DataContainerController* controller : _minimalDataContainerControllers)
        _dataSaveController->SaveContainer(controller->Key(), true, nullptr);
}

void AutomaticSaveController::WatchProperty(PropertyData& record) {
    // Keeps one subscription for a key: watching the same key again replaces the stored one.
    _valueHandlers.insert_or_assign(
        record.Key(), record.SubscribePropertyUpdated([this](PropertyData& changed) { OnPropertyUpdated(changed); }));
}

void AutomaticSaveController::OnPropertyCreated(PropertyData& record) {
    // The registry reports new properties of all containers, so those outside the aggressive ones
    // are filtered out here.
    if (!IsAggressive(record.CurrentDataContainerKey())) return;
    Log::InfoFormat("Saving property '{0}' in container '{1}' because it was just created.", record.Key(),
                    record.CurrentDataContainerKey());
    _dataSaveController->SaveProperty(record.Key(), true, nullptr);
    WatchProperty(record);
}

void AutomaticSaveController::OnPropertyUpdated(PropertyData& record) {
    Log::InfoFormat("Saving property '{0}' in container '{1}' because its value changed.", record.Key(),
                    record.CurrentDataContainerKey());
    _dataSaveController->SaveProperty(record.Key(), true, nullptr);
}

}  // namespace Helvanta::Data
