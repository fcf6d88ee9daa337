/*
 * Sends save requests either to the batcher or straight to a container's controller, and reports
 * their outcome. The public calls look up the target and ask MustBatch; the direct path raises a
 * counter, starts the write, and on its result lowers the counter, signals, calls back and drains
 * what waited in the batcher. When properties have moved between containers, all containers
 * touched by a move are saved together, one after the other. A result may come long after the
 * call, so callbacks carry a copy of _alive to tell whether the controller still exists.
 */
#include "sdk/data/saving/DataSaveController.h"

#include <algorithm>
#include <functional>

#include "sdk/core/log/Log.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/data/containers/DataContainerControllers.h"
#include "sdk/data/properties/Properties.h"
#include "sdk/data/saving/SaveRequestBatcher.h"

namespace Helvanta::Data {

namespace Reflection = Utility::ReflectionUtility;

namespace {

std::string FailureText(const std::string& what, const std::string& key, const DataResult& result) {
    return "DataService failed to save " + what + " '" + key + "' with error:\n" + result->ErrorCode() +
           ". Error details: '" + result->ErrorDetails() + "'";
}

}  // namespace

DataSaveController::DataSaveController(Properties* properties, DataContainerControllers* dataContainerControllers)
    : _properties(properties), _dataContainerControllers(dataContainerControllers) {}

// Pending callbacks share this flag and outlive the controller; once it is false they pass their
// result on without touching the members.
DataSaveController::~DataSaveController() { *_alive = false; }

// The batcher is stored only when it could be created. After a failure _saveRequestBatcher keeps
// its earlier value, and while that is null requests go straight through.
void DataSaveController::Initialize(std::string internalContainerKey, const std::string& batcherTypeName) {
    _internalContainerKey = std::move(internalContainerKey);
    const ClassType* type = Reflection::GetTypeIncludingFormerNames(batcherTypeName);
    if (!type) return Exceptions::Throw(std::runtime_error("Could not find type '" + batcherTypeName + "'."));
    std::shared_ptr<SaveRequestBatcher> batcher;
    if (type->CanCreate() && type->Is<SaveRequestBatcher>()) batcher = type->CreateAs<SaveRequestBatcher>();
    if (!batcher) {
        return Exceptions::Throw(
            std::runtime_error("Could not create instance of save request batcher of type '" + type->Name() + "'."));
    }
    _saveRequestBatcher = std::move(batcher);
    // The batcher gets its two collaborators before it is initialized.
    _saveRequestBatcher->Attach(_dataContainerControllers, this);
    _saveRequestBatcher->Initialize();
}

void DataSaveController::Deinitialize() {
    if (_saveRequestBatcher) _saveRequestBatcher->Deinitialize();
}

void DataSaveController::ChangeConfiguration(const std::string& containerKey,
                                             const Configuration::DataContainerConfigurationChange& configuration) {
    if (_saveRequestBatcher) _saveRequestBatcher->ChangeContainerConfiguration(containerKey, configuration);
}

// Uses find and not the index operator, so a question about an unknown container adds no counter
// for it.
bool DataSaveController::IsSavingContainer(const std::string& containerKey) const {
    const auto found = _containerSaveInfo.find(containerKey);
    return found != _containerSaveInfo.end() && found->second.IsLocked();
}

bool DataSaveController::IsSavingPropertyInContainer(const std::string& containerKey) const {
    const auto found = _propertiesInContainerSave.find(containerKey);
    return found != _propertiesInContainerSave.end() && found->second.IsLocked();
}

bool DataSaveController::IsSavingProperty(const PropertyDataPtr& propertyData) const {
    const auto found = _propertiesSaveInfo.find(propertyData);
    return found != _propertiesSaveInfo.end() && found->second.IsLocked();
}

// Besides the configured batching, a container with a save under way sends further requests to the
// batcher, so that a second write does not start beside the first. A true answer also means that
// there is a batcher, which the callers rely on when they use it without a check.
bool DataSaveController::MustBatch(const DataContainerController& controller) const {
    // Without a batcher every request goes straight through.
    if (!_saveRequestBatcher) return false;
    return controller.Configuration().enableSaveBatching || IsSavingContainer(controller.Key()) ||
           IsSavingPropertyInContainer(controller.Key());
}

bool DataSaveController::MustBatch(const PropertyDataPtr& propertyData,
                                   const DataContainerController& controller) const {
    // The property's own counter is asked as well, for the case where it is up while the given
    // container has none raised.
    return MustBatch(controller) || (_saveRequestBatcher && IsSavingProperty(propertyData));
}

// Counts saves instead of keeping a flag, because they overlap: a save of moved properties holds
// one count on a container while the write of that container holds a second. Each raise needs its
// own release, or the container stays locked and its requests keep going to the batcher.
void DataSaveController::SetContainerSaveStatus(const std::string& containerKey, bool saveStatus) {
    Semaphore& counter = _containerSaveInfo[containerKey];
    Log::InfoFormat("Set save status of '{0}' to '{1}'. Total '{2}'.", containerKey, saveStatus,
                    counter.Value() + (saveStatus ? 1 : -1));
    saveStatus ? counter.Raise() : counter.Release();
}

// Moves two counters together, the property's own and the one for its container, so that a save of
// the container asked for meanwhile is batched too.
void DataSaveController::SetPropertySaveStatus(const PropertyDataPtr& propertyData, bool saveStatus) {
    Semaphore& counter = _propertiesSaveInfo[propertyData];
    Log::InfoFormat("Set save status of '{0}' to '{1}'. Total '{2}'.", propertyData->Key(), saveStatus,
                    counter.Value() + (saveStatus ? 1 : -1));
    saveStatus ? counter.Raise() : counter.Release();
    Semaphore& inContainer = _propertiesInContainerSave[propertyData->CurrentDataContainerKey()];
    saveStatus ? inContainer.Raise() : inContainer.Release();
}

void DataSaveController::Drain(const std::string& containerKey, bool isImmediate) {
    if (_saveRequestBatcher) _saveRequestBatcher->SaveBatchedRequestsForContainer(containerKey, isImmediate);
}

// An unknown container is reported as a failure at once. Otherwise the request takes one of three
// ways: straight to the container, to the batcher for an immediate save, or to the batcher to
// wait. For example, an immediate request for a container already being written goes to
// SaveContainerImmediate, even if batching is off in its configuration.
void DataSaveController::SaveContainer(const std::string& containerKey, bool isImmediate, KeyResultCallback callback) {
    Log::InfoFormat("Save Data Container '{0}'", containerKey);
    DataContainerController* controller = _dataContainerControllers->Find(containerKey);
    if (!controller) {
        Log::ErrorFormat("Unknown Data Container '{0}'", containerKey);
        return Report(callback, containerKey, Failed(DataErrorCodes::ContainerNotFound));
    }
    if (!MustBatch(*controller)) return SaveContainerExplicit(*controller, isImmediate, std::move(callback));
    if (isImmediate) return _saveRequestBatcher->SaveContainerImmediate(*controller, std::move(callback));
    _saveRequestBatcher->BatchContainerSave(*controller, std::move(callback));
}

void DataSaveController::SaveProperty(const std::string& propertyKey, bool isImmediate, KeyResultCallback callback) {
    Log::InfoFormat("Save Data Property '{0}'", propertyKey);
    const PropertyDataPtr record = _properties->GetPropertyData(propertyKey);
    if (!record) {
        Log::WarningFormat("Property '{0}' not found.", propertyKey);
        return Report(callback, propertyKey, Failed(DataErrorCodes::PropertyNotFound));
    }
    // A property without a container has nowhere to be written. It is told apart from one whose
    // container is missing, which gets ContainerNotFound below.
    if (record->CurrentDataContainerKey().empty()) {
        const std::string message =
            Strings::Format("Property '{0}' is a temporary property and as such cannot be saved.", record->Key());
        Log::Warning(message);
        return Report(callback, record->Key(), Failed(DataErrorCodes::CannotSaveData, message));
    }
    DataContainerController* controller = _dataContainerControllers->Find(record->CurrentDataContainerKey());
    if (!controller) {
        Log::ErrorFormat("Cannot save property '{0}' because data container '{1}' does not exist.", record->Key(),
                         record->CurrentDataContainerKey());
        return Report(callback, record->Key(), Failed(DataErrorCodes::ContainerNotFound));
    }
    if (!MustBatch(record, *controller))
        return SavePropertyExplicit(record, *controller, isImmediate, std::move(callback));
    if (isImmediate) return _saveRequestBatcher->SavePropertyImmediate(record, std::move(callback));
    _saveRequestBatcher->BatchPropertySave(record, std::move(callback));
}

// Saves all containers but the internal one and reports once for all of them. Those that must be
// batched go to the batcher first, those touched by a moved property are saved together, and the
// rest are saved one by one, after the moved ones have succeeded.
void DataSaveController::SaveAll(bool isImmediate, ResultCallback callback) {
    struct Combined {
        bool success = true;
        std::string details;
        int finished = 0;
        int expected = 0;
        bool reported = false;
        ResultCallback callback;

        // Reports once, when every container that was to be counted is in.
        void ReportIfDone() {
            if (reported || finished < expected) return;
            reported = true;
            Report(callback, success ? Succeeded() : Failed(DataErrorCodes::CombinedOperationFailed, details));
        }
    };
    std::vector<DataContainerController*> left;
    for (const auto& controller : _dataContainerControllers->Controllers()) {
        if (controller->Key() != _internalContainerKey) left.push_back(controller.get());
    }
    auto combined = std::make_shared<Combined>();
    // The full count is set before the first request goes out, since a callback may come back
    // before the request returns and would otherwise find too small a number.
    combined->expected = static_cast<int>(left.size());
    combined->callback = std::move(callback);
    // Shared by the batched and the direct saves. It counts a result even when the controller is
    // gone, and only the drain needs the controller alive.
    const KeyResultCallback onContainer = [this, combined, isImmediate, alive = _alive](const std::string& key,
                                                                                        const DataResult& result) {
        if (!result->IsSuccess()) {
            combined->success = false;
            if (combined->details.empty()) combined->details = "Save containers failed with details:\n";
            combined->details += "Saving container '" + key + "' failed with error '" + result->ErrorCode() +
                                 "'. Error details: " + result->ErrorDetails() + ".\n";
        }
        ++combined->finished;
        combined->ReportIfDone();
        if (*alive) Drain(key, isImmediate);
    };

    for (auto entry = left.rbegin(); entry != left.rend();) {
        DataContainerController* controller = *entry;
        if (!MustBatch(*controller)) {
            ++entry;
            continue;
        }
        // Erases during a walk from the back. The base of the next reverse position is the element
        // itself; with A, B, C and the walk at C, the erase returns the end, and the reverse
        // iterator made from it stands at B.
        entry = std::make_reverse_iterator(left.erase(std::next(entry).base()));
        if (isImmediate) {
            _saveRequestBatcher->SaveContainerImmediate(*controller, onContainer);
        } else {
            _saveRequestBatcher->BatchContainerSave(*controller, onContainer);
        }
    }

    std::vector<DataContainerController*> moved;
    for (DataContainerController* controller : left) {
        if (_properties->WasPropertyMovedToOrFromContainer(controller->Key())) moved.push_back(controller);
    }
    // Holds copies of both lists, because after a save of moved properties it runs when this call
    // may have returned.
    const auto saveTheRest = [this, left, moved, isImmediate, onContainer] {
        Log::Info("Save all properties");
        for (DataContainerController* controller : left) {
            if (!(std::ranges::find(moved, controller) != std::ranges::end(moved)))
                SaveAllContainerProperties(*controller, isImmediate, onContainer);
        }
    };
    if (moved.empty()) {
        saveTheRest();
        // Needed when there was no container to save: no callback will come, and 0 of 0 reports
        // success here. If the last callback has reported already, this does nothing.
        return combined->ReportIfDone();
    }
    // Moved containers do not go through onContainer, so they leave the count. With five
    // containers, two batched and one moved, the expected number falls from 5 to 4: the two
    // batched and the two in the rest.
    combined->expected -= static_cast<int>(moved.size());
    PerformMovedPropertiesSave(isImmediate, [combined, saveTheRest, alive = _alive](const DataResult& result) {
        if (!result->IsSuccess()) {
            // The containers still waiting are not saved, and the batched ones must not report a second time.
            if (!combined->reported) {
                combined->reported = true;
                Report(combined->callback, result);
            }
            return;
        }
        if (*alive) saveTheRest();
        // Covers the case where the rest is empty and the batched results were in before: no
        // further callback would then trigger the report.
        combined->ReportIfDone();
    });
}

// A container touched by a move is not written alone: all touched containers are saved in order,
// and this one's result is that of the whole series. An error in another container of the series
// therefore fails this request too.
void DataSaveController::SaveContainerExplicit(DataContainerController& controller, bool isImmediate,
                                               KeyResultCallback callback) {
    Log::InfoFormat("Save Data Container Explicit '{0}'", controller.Key());
    if (!_properties->WasPropertyMovedToOrFromContainer(controller.Key()))
        return SaveAllContainerProperties(controller, isImmediate, std::move(callback));
    PerformMovedPropertiesSave(
        isImmediate, [this, key = controller.Key(), isImmediate, callback, alive = _alive](const DataResult& result) {
            if (!*alive) return Report(callback, key, result);
            SavingContainerFinished(key, result);
            result->IsSuccess() ? SavingContainerSucceeded(key) : SavingContainerFailed(key);
            Report(callback, key, result);
            Drain(key, isImmediate);
        });
}

// The single place where a whole container is written, used for plain saves, for the rest of
// SaveAll and for each step of a moved save.
void DataSaveController::SaveAllContainerProperties(DataContainerController& controller, bool isImmediate,
                                                    KeyResultCallback callback) {
    // A copy, because the callback may run when the reference to the controller is no longer good.
    const std::string key = controller.Key();
    WillSaveContainer(key);
    // Raised before the write starts, since the callback that lowers it may come before
    // SaveAllProperties returns.
    SetContainerSaveStatus(key, true);
    controller.SaveAllProperties(isImmediate, [this, key, isImmediate, callback = std::move(callback),
                                               alive = _alive](const DataResult& result) {
        if (!*alive) return Report(callback, key, result);
        // Lowered before the signals and the callback, so that a new save asked for from one of
        // them does not find this finished one still counted.
        SetContainerSaveStatus(key, false);
        SavingContainerFinished(key, result);
        if (result->IsSuccess()) {
            SavingContainerSucceeded(key);
        } else {
            SavingContainerFailed(key);
            DataSaveError(FailureText("data container", key, result));
        }
        Report(callback, key, result);
        // Comes last, so the caller hears of this save before the requests that waited for the
        // container are started.
        Drain(key, isImmediate);
    });
}

// Writes one property, unless its container is touched by a move; then all touched containers are
// written whole and the property shares their result. A failure of the direct write is also
// signalled through DataSaveError.
void DataSaveController::SavePropertyExplicit(const PropertyDataPtr& propertyData, DataContainerController& controller,
                                              bool isImmediate, KeyResultCallback callback) {
    const std::string key = propertyData->Key();
    Log::InfoFormat("Save Property Explicit '{0}'", key);
    WillSaveProperty(key);
    if (_properties->WasPropertyMovedToOrFromContainer(propertyData->CurrentDataContainerKey())) {
        return PerformMovedPropertiesSave(isImmediate, [this, key, callback, alive = _alive](const DataResult& result) {
            if (*alive) {
                SavingPropertyFinished(key, result);
                result->IsSuccess() ? SavingPropertySucceeded(key) : SavingPropertyFailed(key);
            }
            Report(callback, key, result);
        });
    }
    controller.SaveProperty(
        propertyData, isImmediate,
        [this, key, isImmediate, callback, alive = _alive](const PropertyDataPtr& saved, const DataResult& result) {
            if (!*alive) return Report(callback, key, result);
            SavingPropertyFinished(key, result);
            result->IsSuccess() ? SavingPropertySucceeded(key) : SavingPropertyFailed(key);
            Report(callback, key, result);
            if (!result->IsSuccess()) DataSaveError(FailureText("property", key, result));
            Drain(saved->CurrentDataContainerKey(), isImmediate);
        });
}

// Properties whose container is touched by a move are saved first, with the moved ones; the others
// follow in groups once that has succeeded. With no such property the whole list goes to the
// groups directly.
void DataSaveController::SavePropertiesExplicit(const std::vector<PropertyDataPtr>& propertiesData, bool isImmediate,
                                                ResultCallback callback) {
    std::vector<PropertyDataPtr> movedSubset, rest;
    for (const PropertyDataPtr& record : propertiesData) {
        (_properties->WasPropertyMovedToOrFromContainer(record->CurrentDataContainerKey()) ? movedSubset : rest)
            .push_back(record);
    }
    if (movedSubset.empty()) return SavePropertiesByGroups(propertiesData, isImmediate, std::move(callback));
    for (const PropertyDataPtr& record : propertiesData) WillSaveProperty(record->Key());
    PerformMovedPropertiesSave(isImmediate, [this, propertiesData, movedSubset, rest, isImmediate, callback,
                                             alive = _alive](const DataResult& result) {
        if (!*alive) return Report(callback, result);
        if (!result->IsSuccess()) {
            // Nothing of the rest has been written at this point, so all the requested properties
            // are signalled as failed with the same result.
            for (const PropertyDataPtr& record : propertiesData) {
                SavingPropertyFinished(record->Key(), result);
                SavingPropertyFailed(record->Key());
            }
            return Report(callback, result);
        }
        for (const PropertyDataPtr& record : movedSubset) {
            SavingPropertyFinished(record->Key(), result);
            SavingPropertySucceeded(record->Key());
        }
        if (rest.empty()) return Report(callback, result);
        SavePropertiesByGroups(rest, isImmediate, callback);
    });
}

// Groups the properties by container so that each container gets one request, and reports when all
// groups are in. Properties p and r in X and q in Y make two groups, X with p and r and Y with q,
// so two results are expected.
void DataSaveController::SavePropertiesByGroups(const std::vector<PropertyDataPtr>& propertiesData, bool isImmediate,
                                                ResultCallback callback) {
    // A vector and not a map, which keeps the containers in the order in which they first appear
    // in the request.
    std::vector<std::pair<std::string, std::vector<PropertyDataPtr>>> groups;
    for (const PropertyDataPtr& record : propertiesData) {
        const std::string& key = record->CurrentDataContainerKey();
        auto group = std::ranges::find(groups, key, &decltype(groups)::value_type::first);
        if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(record);
    }
    // With no group there would be no result to trigger the report, so an empty request succeeds
    // here.
    if (groups.empty()) return Report(callback, Succeeded());
    // All counters go up before the first group is handed over, so a request that arrives while an
    // early group finishes finds the later ones counted as well.
    for (const PropertyDataPtr& record : propertiesData) SetPropertySaveStatus(record, true);

    struct Combined {
        int finished = 0;
        int expected = 0;
        bool success = true;
        std::string details;
        ResultCallback callback;
    };
    auto combined = std::make_shared<Combined>(
        Combined{.expected = static_cast<int>(groups.size()), .callback = std::move(callback)});
    // Ends one group: lowers its counters, signals each property and adds the group to the
    // combined result. It must run once for each group, because the report depends on the number
    // finished meeting the number expected.
    const auto finishGroup = [this, combined, isImmediate](const std::string& key,
                                                           const std::vector<PropertyDataPtr>& members,
                                                           const DataResult& result) {
        for (const PropertyDataPtr& record : members) {
            SetPropertySaveStatus(record, false);
            SavingPropertyFinished(record->Key(), result);
            result->IsSuccess() ? SavingPropertySucceeded(record->Key()) : SavingPropertyFailed(record->Key());
        }
        ++combined->finished;
        combined->success = combined->success && result->IsSuccess();
        if (!result->IsSuccess()) {
            if (combined->details.empty()) combined->details = "Save properties failed with details:\n";
            combined->details += result->ErrorDetails() + "\n";
        }
        if (combined->finished == combined->expected) {
            Report(combined->callback, combined->success
                                           ? Succeeded()
                                           : Failed(DataErrorCodes::CombinedOperationFailed, combined->details));
        }
        Drain(key, isImmediate);
    };

    for (const auto& [key, members] : groups) {
        DataContainerController* controller = _dataContainerControllers->Find(key);
        if (!controller) {
            // Counted as a finished failure, so that its counters come down and the combined result still comes.
            const std::string message = "Data container with key '" + key + "' does not exist.";
            Log::Error(message);
            finishGroup(key, members, Failed(DataErrorCodes::ContainerNotFound, message));
            continue;
        }
        for (const PropertyDataPtr& record : members) WillSaveProperty(record->Key());
        Log::InfoFormat("Saving '{0}' {1} in container '{2}'", members.size(),
                        members.size() == 1 ? "property" : "properties", key);
        // The callback takes copies of the key and the members, because the groups are local and
        // may be gone when the result comes.
        controller->SaveProperties(members, isImmediate,
                                   [finishGroup, key, members, alive = _alive](const DataResult& result) {
                                       if (*alive) finishGroup(key, members, result);
                                   });
    }
}

// Saves all containers that a moved property leaves or enters, whichever of them the request was
// for, because a move is complete on disk only when both ends are written.
void DataSaveController::PerformMovedPropertiesSave(bool isImmediate, ResultCallback callback) {
    std::vector<std::string> keys;
    for (const auto& controller : _dataContainerControllers->Controllers()) {
        const bool touched = std::ranges::any_of(_properties->MovedProperties(), [&](const PropertyDataPtr& record) {
            return record->LoadingDataContainerKey() == controller->Key() ||
                   record->RequestDataContainerKey() == controller->Key();
        });
        if (touched) keys.push_back(controller->Key());
    }
    // Holds a count on each touched container for the whole series, not just for its own write. A
    // container whose turn has not come, or is already over, then still sends new requests to the
    // batcher.
    for (const std::string& key : keys) SetContainerSaveStatus(key, true);

    // Dependencies first: a property's new container is written before the one that it leaves. A cycle is no
    // error; a key already visited is not visited again.
    std::vector<std::string> sorted;
    // Keys are not taken out again, so this marks the visited ones and ends the recursion in a
    // cycle. With moves from A to B and from B to A, the walk goes A, B, meets A again and
    // returns, which gives the order B, A.
    std::vector<std::string> visiting;
    // Goes depth first from the old container to the new one. For a property moved from A to B, A
    // is entered first, B is added, and A after it. If the write of B then fails, A is not
    // written, so its stored copy of the property is still there.
    std::function<void(const std::string&)> order = [&](const std::string& key) {
        if ((std::ranges::find(sorted, key) != std::ranges::end(sorted)) ||
            (std::ranges::find(visiting, key) != std::ranges::end(visiting)))
            return;
        visiting.push_back(key);
        for (const PropertyDataPtr& record : _properties->MovedProperties()) {
            if (record->LoadingDataContainerKey() == key) order(record->RequestDataContainerKey());
        }
        sorted.push_back(key);
    };
    for (const std::string& key : keys) order(key);

    // Kept apart from the sorted list so that the counts are lowered for exactly the keys for
    // which they were raised.
    auto raised = std::make_shared<std::vector<std::string>>(keys);
    // This list may also name a container without a controller, since the walk follows the request
    // keys unchecked; SaveMovedContainers steps over such a key.
    auto orderedKeys = std::make_shared<std::vector<std::string>>(std::move(sorted));
    SaveMovedContainers(orderedKeys, 0, isImmediate,
                        [this, raised, callback, alive = _alive](const DataResult& result) {
                            if (*alive) {
                                // The counts come down on success and failure alike, and before
                                // the report, so that a caller who drains next finds the
                                // containers free of this series.
                                for (const std::string& key : *raised) SetContainerSaveStatus(key, false);
                            }
                            Report(callback, result);
                        });
}

// Saves the container at position next and calls itself with the following position from the
// callback, so the writes come strictly one after the other. The first failure ends the series
// with its result; containers written before it stay written.
void DataSaveController::SaveMovedContainers(std::shared_ptr<std::vector<std::string>> keys, std::size_t next,
                                             bool isImmediate, ResultCallback callback) {
    while (next < keys->size() && !_dataContainerControllers->Find((*keys)[next])) ++next;
    if (next == keys->size()) {
        // The moves are forgotten only after the last container is saved. After a failure the list
        // stays, so a later save takes the moved path again.
        _properties->MovedProperties().clear();
        return Report(callback, Succeeded());
    }
    const std::string key = (*keys)[next];
    // Each container is asked just before its own write, so a refusal also leaves the containers
    // after it unwritten.
    _dataContainerControllers->Find(key)->CanSave(
        [this, key, keys, next, isImmediate, callback, alive = _alive](const DataResult& answer) {
            if (!*alive || !answer->IsSuccess()) return Report(callback, answer);
            // Looked up again, because the answer may come later and the container may have been
            // removed by then.
            DataContainerController* controller = _dataContainerControllers->Find(key);
            if (!controller) return Report(callback, Failed(DataErrorCodes::ContainerNotFound));
            SaveAllContainerProperties(
                *controller, isImmediate,
                [this, keys, next, isImmediate, callback, alive](const std::string&, const DataResult& result) {
                    if (!*alive || !result->IsSuccess()) return Report(callback, result);
                    SaveMovedContainers(keys, next + 1, isImmediate, callback);
                });
        });
}

}  // namespace Helvanta::Data
