/*
 * Runs the data module by joining the controllers for properties, profiles, containers, conflicts
 * and saving behind one service. Startup reads the internal container first, because the current
 * profile is stored there, and then opens the other containers for that profile. Saving and
 * deleting are refused with a failed result until the service is initialized, and are otherwise
 * handed on to the controllers. Deletions mark properties in their containers, save those
 * containers and take the marks back if a save fails. Shutdown can save everything first, then
 * stops the controllers in a fixed order.
 */
#include "sdk/data/DataService.h"

#include <algorithm>

#include "engine/core/reflection/Describe.h"
#include "sdk/core/Core.h"
#include "sdk/core/config/Config.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::Data {

using namespace Configuration;
namespace Reflection = Utility::ReflectionUtility;

DESCRIBE(DataService) {}

namespace {

constexpr const char* ServiceName = "DataService";

}  // namespace

DataService::DataService() = default;
DataService::~DataService() = default;

void DataService::OnInitialize(std::function<void(bool succeeded)> callback) {
    _dataConfigNode = Core::Config().GetConfigNode<DataConfigNode>();
    // Former names are registered before any container is initialized below, so they are known by
    // the time stored data is loaded. An entry whose type can't be found is logged and skipped,
    // and does not stop the start.
    for (const FormerTypeNameDefinition& former : _dataConfigNode->formerTypeNameDefinitions) {
        const ClassType* type = Reflection::GetTypeIncludingFormerNames(former.typeName);
        if (!type) {
            Log::WarningFormat("Data Service unable to load type '{0}' from former type name definition. Check '{1}'.",
                               former.typeName, "DataConfigNode");
            continue;
        }
        try {
            Reflection::AddFormerTypeName(type->FullName(), former.formerTypeName);
        } catch (const std::invalid_argument&) {
            // Known already, from an earlier start of the core.
        }
    }
    // Subscribed before the properties and containers are initialized, so records created while
    // they load are announced too. The handlers capture `this`, which is why the subscriptions are
    // kept and cleared at shutdown.
    _subscriptions += _properties.PropertyCreated.Subscribe([this](PropertyData& record) {
        if (_propertyCreated.HasSubscribers()) _propertyCreated(record.Key());
    });
    // One removal raises two events for the same key, first removed and then deleted.
    _subscriptions += _properties.PropertyRemoved.Subscribe([this](PropertyData& record) {
        if (_propertyRemoved.HasSubscribers()) _propertyRemoved(record.Key());
        if (_propertyDeleted.HasSubscribers()) _propertyDeleted(record.Key());
    });
    _properties.Initialize(_dataConfigNode.get());
    _profiles.Initialize(_dataConfigNode->profiles);
    _subscriptions +=
        _dataConfigNode->UpdatedExternally.Subscribe([this] { _automaticSaveController.UpdateConfigSettings(); });
    // Passed as a function and not as a value, since the current profile isn't known until the
    // internal container has been read further down.
    _dataConflictController.SetCurrentProfileKey([this] { return CurrentProfileKey(); });

    std::vector<DataContainerConfiguration*> all = GetAllDataContainers(_dataConfigNode.get());
    _dataConflictController.Initialize(all);
    if (_dataConfigNode->HasInternalContainer()) {
        // The internal container is looked up by key and taken out of `all` after its start, so
        // the later call for the remaining containers doesn't start it a second time.
        const auto internal =
            std::ranges::find(all, _dataConfigNode->internalDataContainer.key, &DataContainerConfiguration::key);
        if (internal != all.end()) {
            // The internal container is read at once, so that it can tell which profile the others are for.
            _dataContainerControllers.InitializeDataContainerController(*internal, "");
            all.erase(internal);
        }
    }
    // This has to follow the internal container's start, as the stored identifier is a property of
    // that container. An identifier that no configured profile has, say "p2" after that profile
    // was dropped, is replaced by an empty one for the containers; the stored property itself
    // stays unchanged.
    const std::string stored = CurrentProfileIdentifier();
    const std::string profileIdentifier = _profiles.ProfileExistsByIdentifier(stored) ? stored : std::string();
    _dataContainerControllers.InitializeDataContainerControllers(all, profileIdentifier);
    _dataSaveController.Initialize(InternalContainerKey(), _dataConfigNode->saveRequestBatcherTypeName);
    // Automatic saving is attached last, when the containers have been started and the save
    // controller it works with is set up.
    _automaticSaveController.AttachSaveEvents();
    callback(true);
}

// Forwarding of property events and config updates ends first, so whatever the teardown removes is
// not announced to subscribers.
void DataService::OnDeinitialize(std::function<void()> callback) {
    _subscriptions.Clear();
    // Without a config, which means OnInitialize never got that far, nothing is saved and the
    // teardown follows at once.
    if (_dataConfigNode && _dataConfigNode->saveAllDataOnDeinitialization) {
        // The save goes straight to the controller, past the IsInitialized test in the public
        // SaveAll. Its result is ignored, so a failed save still ends in a full teardown. It may
        // finish later, hence the test of `self` before the service is touched; if the service is
        // gone by then, `callback` isn't called.
        return _dataSaveController.SaveAll(false, [self = Ref(this), callback](const DataResult&) {
            if (self) self->FinishDeinitialization(callback);
        });
    }
    FinishDeinitialization(callback);
}

// The order goes from the source of saves to their target: automatic saving stops first so that it
// requests nothing more, then the save controller, and last the containers it writes to.
void DataService::FinishDeinitialization(const std::function<void()>& callback) {
    _automaticSaveController.Deinitialize();
    _dataSaveController.Deinitialize();
    _dataContainerControllers.DeinitializeDataContainerControllers();
    if (callback) callback();
}

// The property is fetched on first use and kept. If the fetch gives nothing, the result is an
// empty string and the next call tries again.
std::string DataService::CurrentProfileIdentifier() {
    if (!_currentProfileIdentifierProperty)
        _currentProfileIdentifierProperty =
            GetProperty<std::string>(CurrentProfileIdentifierPropertyKey, "", InternalContainerKey());
    return _currentProfileIdentifierProperty ? _currentProfileIdentifierProperty->Value() : std::string();
}

void DataService::SetCurrentProfileIdentifier(const std::string& identifier) {
    // Called for its side effect only: it fills the cached property that the next lines need.
    CurrentProfileIdentifier();
    if (!_currentProfileIdentifierProperty) return;
    _currentProfileIdentifierProperty->SetValue(identifier);
    // SaveProperty refuses before the service is initialized. The new value is then set in memory,
    // but no save is requested.
    SaveProperty(CurrentProfileIdentifierPropertyKey);
}

// Translates the stored unique identifier into the key that callers use, or an empty string when
// no profile matches. The const_cast is needed because the lookup may fill the cached property.
std::string DataService::CurrentProfileKey() const {
    const auto self = const_cast<DataService*>(this);
    const IProfile* profile = _profiles.GetProfileByIdentifier(self->CurrentProfileIdentifier());
    return profile ? profile->key : std::string();
}

// This and the following key getters test the config, so they can be called before OnInitialize
// and then give an empty string.
std::string DataService::DefaultContainerKey() const {
    return _dataConfigNode ? _dataConfigNode->defaultDataContainerKey : std::string();
}
std::string DataService::DefaultLocalContainerKey() const {
    return _dataConfigNode ? _dataConfigNode->defaultLocalDataContainerKey : std::string();
}
std::string DataService::DefaultCloudContainerKey() const {
    return _dataConfigNode ? _dataConfigNode->defaultCloudDataContainerKey : std::string();
}
// Empty also when the config has no internal container, so callers must take an empty key as
// "none".
std::string DataService::InternalContainerKey() const {
    return _dataConfigNode && _dataConfigNode->HasInternalContainer() ? _dataConfigNode->internalDataContainer.key
                                                                      : std::string();
}

// Answers from the configuration alone. True means that the container is configured, not that it
// has been initialized.
bool DataService::HasContainer(const std::string& containerKey) const {
    const auto all = GetAllDataContainers(_dataConfigNode.get());
    return (std::ranges::find(all, containerKey, &DataContainerConfiguration::key) != std::ranges::end(all));
}

void DataService::InitializeDataContainer(const std::string& containerKey, ResultCallback callback) {
    if (!IsInitialized()) {
        const std::string message =
            "Cannot initialize data container '" + containerKey + "'. Data module is not yet initialized.";
        Log::Warning(message);
        return Report(callback, Failed(DataErrorCodes::InitializationFailed, message));
    }
    _dataContainerControllers.InitializeDataContainer(containerKey, std::move(callback));
}

void DataService::DeinitializeDataContainer(const std::string& containerKey, SuccessCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot deinitialize data container '{0}'. Data module is not initialized.", containerKey);
        // Report has no overload for a callback that takes a plain bool, so the test for an empty
        // callback is written out here.
        if (callback) callback(false);
        return;
    }
    _dataContainerControllers.DeinitializeDataContainer(containerKey, std::move(callback));
}

void DataService::CanSave(const std::string& containerKey, KeyResultCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot save data of data container '{0}' until all data containers are initialized",
                           containerKey);
        // A refusal calls back before this method returns, and carries the container key so that
        // one callback can serve several containers.
        return Report(callback, containerKey, Failed(DataErrorCodes::CannotSaveData));
    }
    _dataContainerControllers.CanSave(containerKey, std::move(callback));
}

void DataService::SaveAll(bool isImmediate, ResultCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot save all data until '{0}' is initialized.", ServiceName);
        return Report(callback, Failed(DataErrorCodes::CannotSaveData));
    }
    _dataSaveController.SaveAll(isImmediate, std::move(callback));
}

void DataService::Save(const std::string& containerKey, bool isImmediate, KeyResultCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot save data container '{0}' until '{1}' is initialized.", containerKey, ServiceName);
        return Report(callback, containerKey, Failed(DataErrorCodes::CannotSaveData));
    }
    _dataSaveController.SaveContainer(containerKey, isImmediate, std::move(callback));
}

void DataService::SaveProperty(const std::string& propertyKey, bool isImmediate, KeyResultCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot save property '{0}' until '{1}' is initialized.", propertyKey, ServiceName);
        return Report(callback, propertyKey, Failed(DataErrorCodes::CannotSaveData));
    }
    _dataSaveController.SaveProperty(propertyKey, isImmediate, std::move(callback));
}

void DataService::MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                                 SuccessCallback callback) {
    // The properties change containers in memory before the save. The callback tells how the
    // target container's save went; false does not mean that the move was undone.
    _properties.MoveProperties(sourceContainerKey, targetContainerKey);
    _dataSaveController.SaveContainer(targetContainerKey, false,
                                      [callback](const std::string&, const DataResult& result) {
                                          if (callback) callback(result->IsSuccess());
                                      });
}

// Deletes by way of a save: the property is marked in its container, and that container is then
// saved. Both lookups come before the save, so an unknown property or container is reported
// without anything being written.
void DataService::DeleteProperty(const std::string& key, bool isImmediate, ResultCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot delete property '{0}' until '{1}' is initialized.", key, ServiceName);
        return Report(callback, Failed(DataErrorCodes::CannotSaveData));
    }
    const PropertyDataPtr record = _properties.GetPropertyData(key);
    if (!record) {
        Log::WarningFormat("Unable to remove property '{0}'.Property does not exist.", key);
        return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    }
    const auto containerKey = _dataContainerControllers.SetupContainersToDeletePropertyAndSave(record);
    if (!containerKey) return Report(callback, Failed(DataErrorCodes::ContainerNotFound));
    _dataSaveController.SaveContainer(
        *containerKey, isImmediate,
        [this, record, callback, self = Ref(this)](const std::string&, const DataResult& result) {
            // After a failed save the mark is taken back, so that a later save doesn't carry out a
            // deletion already reported as failed. Report needs only the captured callback, so the
            // caller hears the result even when the service is gone.
            if (self && !result->IsSuccess()) _dataContainerControllers.ResetContainerPropertyToDelete(record);
            Report(callback, result);
        });
}

void DataService::DeleteProperties(const std::vector<std::string>& keys, bool isImmediate, ResultCallback callback) {
    if (!IsInitialized()) {
        Log::WarningFormat("Cannot delete properties until '{0}' is initialized.", ServiceName);
        return Report(callback, Failed(DataErrorCodes::CannotSaveData));
    }
    std::vector<PropertyDataPtr> selected;
    for (const auto& [key, record] : _properties.AllPropertyData()) {
        if ((std::ranges::find(keys, key) != std::ranges::end(keys))) selected.push_back(record);
    }
    // All or nothing, decided before anything is marked: with keys {"a", "b"} and only "a"
    // present, 1 differs from 2 and nothing is deleted. A key given twice is refused as well,
    // since {"a", "a"} selects one record for two keys.
    if (selected.size() != keys.size()) {
        Log::Warning("Unable to remove all properties. Trying to remove properties that do not exist.");
        return Report(callback, Failed(DataErrorCodes::PropertyNotFound));
    }
    const auto containerKeys = _dataContainerControllers.SetupContainersToDeletePropertiesAndSave(selected);
    if (!containerKeys) return Report(callback, Failed(DataErrorCodes::ContainerNotFound));
    auto remaining = std::make_shared<std::vector<std::string>>(*containerKeys);
    // Saves the containers one after another. With two containers, step 0 saves the first, its
    // callback runs step 1 for the second, and step 2 equals the size and reports success. The
    // function holds itself only weakly, as a strong pointer would form a cycle and never be
    // freed; the callback of the pending save carries the strong one that keeps it alive between
    // steps.
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    *step = [this, remaining, selected, callback, isImmediate, weak = std::weak_ptr(step),
             self = Ref(this)](std::size_t next) {
        if (!self) return;
        if (next == remaining->size()) return Report(callback, Succeeded());
        _dataSaveController.SaveContainer(
            (*remaining)[next], isImmediate,
            [this, selected, callback, next, again = weak.lock(), self](const std::string&, const DataResult& result) {
                if (!self) return;
                // The first failure ends the chain: the marks are taken back, the caller gets that
                // container's result, and the containers after it are not saved.
                if (!result->IsSuccess()) {
                    _dataContainerControllers.ResetContainerPropertiesToDelete(selected);
                    return Report(callback, result);
                }
                (*again)(next + 1);
            });
    };
    (*step)(0);
}

// Null means that clearing may go ahead, which is also the answer while there is no config.
// Otherwise the failed result is ready to be passed to the caller.
DataResult DataService::ClearingRefused() const {
    if (!_dataConfigNode || _dataConfigNode->allowClear) return nullptr;
    const std::string message =
        Strings::Format("'{0}' clearing properties is disabled in '{1}'. Check remote config to change this.",
                        ServiceName, "DataConfigNode");
    Log::Warning(message);
    return Failed(DataErrorCodes::InvalidOperation, message);
}

void DataService::ClearAll(ResultCallback callback) {
    if (DataResult refused = ClearingRefused()) return Report(callback, refused);
    _dataContainerControllers.ClearAll(std::move(callback));
}

void DataService::Clear(const std::string& containerKey, ResultCallback callback) {
    if (DataResult refused = ClearingRefused()) return Report(callback, refused);
    _dataContainerControllers.Clear(containerKey, std::move(callback));
}

void DataService::RestartCore(std::function<void()> then) {
    // This service is gone once the core is down, so only values travel.
    Core::Deinitialize([then = std::move(then)] {
        // `then` runs whether or not the new start succeeded, as the flag is dropped. It may be
        // empty, as SwitchProfile passes nullptr.
        Core::Initialize([then](bool) {
            if (then) then();
        });
    });
}

// The restart waits for the clearing, whose write reaches the disk on a later frame.
void DataService::ClearAllAndReinitialize(SuccessCallback callback) {
    // The core restarts also when clearing failed or was refused by the config; the callback then
    // gets false. The lambdas capture no `this`, because the service doesn't outlive the restart,
    // and the outcome crosses it as a plain bool.
    ClearAll([callback](const DataResult& result) {
        RestartCore([cleared = result->IsSuccess(), callback] {
            if (callback) callback(cleared);
        });
    });
}

void DataService::ClearAndReinitialize(const std::string& containerKey, SuccessCallback callback) {
    // Only the one container is cleared, but the restart takes the whole core down and up again.
    Clear(containerKey, [callback](const DataResult& result) {
        RestartCore([cleared = result->IsSuccess(), callback] {
            if (callback) callback(cleared);
        });
    });
}

void DataService::SwitchProfile(const std::string& profileKey) {
    // Choosing the active profile again stops here, so it causes neither a save nor a restart.
    if (CurrentProfileKey() == profileKey) return Log::WarningFormat("Profile already set to '{0}'", profileKey);
    const IProfile* profile = _profiles.GetProfile(profileKey);
    if (!profile) return Log::WarningFormat("Profile does not exist '{0}'", profileKey);
    // Callers name a profile by key, but the identifier is what is stored; startup checks that
    // same identifier against the configured profiles.
    SetCurrentProfileIdentifier(profile->uniqueIdentifier);
    // Containers get their profile when they are started. Without the restart this method only
    // changes the stored identifier and does not start them again.
    if (_dataConfigNode && _dataConfigNode->reinitializeCoreOnProfileSwitch) RestartCore(nullptr);
}

void DataService::GetProfileState(const std::string& profileKey, std::function<void(bool, ProfileState)> callback) {
    const IProfile* profile = _profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        // The callback is called without a test, so callers have to pass one; an empty
        // std::function would throw here.
        return callback(false, {profileKey, false});
    }
    _dataContainerControllers.GetProfileState(*profile, std::move(callback));
}

void DataService::GetProfileState(const std::string& profileKey, const std::string& containerKey,
                                  std::function<void(bool, ProfileState)> callback) {
    const IProfile* profile = _profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        return callback(false, {profileKey, true});
    }
    _dataContainerControllers.GetProfileState(*profile, containerKey, std::move(callback));
}

void DataService::GetProfilesStates(std::function<void(bool, std::vector<ProfileState>)> callback) {
    _dataContainerControllers.CheckProfilesStatesSequential(_profiles.GetProfiles(), std::move(callback));
}

// Unlike ClearAll and Clear, this doesn't consult `allowClear`; the only refusal made here is for
// an unknown profile key.
void DataService::ClearProfileData(const std::string& profileKey, ResultCallback callback) {
    const IProfile* profile = _profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        return Report(callback, Failed(DataErrorCodes::ProfileNotFound));
    }
    _dataContainerControllers.ClearProfileData(*profile, std::move(callback));
}

void DataService::ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                                   ResultCallback callback) {
    const IProfile* profile = _profiles.GetProfile(profileKey);
    if (!profile) {
        Log::WarningFormat("Profile does not exist '{0}'", profileKey);
        return Report(callback, Failed(DataErrorCodes::ProfileNotFound));
    }
    _dataContainerControllers.ClearProfileData(*profile, containerKey, std::move(callback));
}

void DataService::ChangeDataContainerConfiguration(const std::string& containerKey,
                                                   const DataContainerConfigurationChange& change) {
    // Goes through the save controller and not directly to the container controllers, unlike the
    // other operations on a single container's setup.
    _dataSaveController.ChangeConfiguration(containerKey, change);
}

}  // namespace Helvanta::Data
