/*
 * Links one configured data container with the property registry. Initialize makes the container,
 * or a local fallback, then loads its records, and each goes through SetProperty, which brings it
 * to the current format before the registry gets it. In the other direction, a save gathers from
 * the registry the records that belong to this container's key and hands them over. Flags for
 * loading, setting and corruption decide whether a save is let through, so half-loaded or
 * unreadable data does not replace what is stored. Once initialized, the controller also follows
 * the provider's own updates.
 */
#include "sdk/data/containers/DataContainerController.h"

#include <algorithm>
#include <atomic>

#include "sdk/core/log/Log.h"
#include "sdk/core/system/Exceptions.h"
#include "sdk/core/system/ReflectionUtility.h"
#include "sdk/data/containers/DataContainerUtility.h"
#include "sdk/data/properties/ISmartPropertyConverter.h"
#include "sdk/data/properties/Properties.h"

namespace Helvanta::Data {

using namespace Configuration;
namespace Reflection = Utility::ReflectionUtility;

namespace {

// These types are found by name at run time, so the compiler does not notice when one of them is
// renamed and the fallback in CreateContainer stops working.
constexpr const char* DefaultProvider = "Helvanta.Data.PlayerPrefsDataProvider";
constexpr const char* DefaultFormatter = "Helvanta.Data.StringContainerToDictionaryProviderFormatter";
constexpr const char* DefaultSerializer = "Helvanta.Data.Serialization.BinaryDataSerializer";

// A failed read can leave keys with a null record. Only the others are kept, so that they can be
// saved again.
PropertiesData Readable(const PropertiesData& data) {
    PropertiesData readable;
    for (const auto& [key, record] : data) {
        if (record) readable.emplace(key, record);
    }
    return readable;
}

}  // namespace

DataContainerController::DataContainerController(const DataContainerConfiguration* configuration,
                                                 std::string profileIdentifier, Properties* properties)
    : _properties(properties), _configuration(configuration), _profileIdentifier(std::move(profileIdentifier)) {
    if (!configuration) Exceptions::Throw(std::invalid_argument("dataContainerConfiguration"));
    if (!properties) Exceptions::Throw(std::invalid_argument("properties"));
}

DataContainerController::~DataContainerController() = default;

bool DataContainerController::IsInitialized() const {
    // The loading flag matters because the container itself already counts as initialized while
    // its records are still on their way to the registry.
    return _dataContainer && !_isDataCorrupted && !_isLoadingProperties && _dataContainer->IsInitialized();
}

std::shared_ptr<DataContainer> DataContainerController::CreateDataContainer(const std::string& uniqueDataIdentifier,
                                                                            const std::string& profileIdentifier,
                                                                            const DataContainerDefinition& definition) {
    // The formatter type also chooses the kind of container, so without it there is nothing to
    // create.
    if (definition.formatterTypeName.empty()) {
        Log::Error(
            "Invalid formatter type. Check Data Config's Data Storing Config and Storing Config History of each "
            "provider.");
        return nullptr;
    }
    std::shared_ptr<DataContainer> container = DataContainerUtility::CreateDataContainer(definition.formatterTypeName);
    // When the error policy returns instead of throwing, the container comes back without a
    // provider. CreateContainer notices this through IsAvailable.
    if (container) container->SetupProvider(uniqueDataIdentifier, profileIdentifier, definition);
    return container;
}

void DataContainerController::CreateContainer() {
    const DataContainerDefinition* current = _configuration->CurrentDataContainerDefinition();
    std::shared_ptr<DataContainer> container =
        current ? CreateDataContainer(_configuration->uniqueDataIdentifier, _profileIdentifier, *current) : nullptr;
    if (!container || !container->IsAvailable()) {
        // Containers that cannot be made as configured keep their data in the local store instead.
        Log::ErrorFormat(
            "Data provider '{0}' is unavailable. Data dataContainerKey '{1}' will use default data "
            "dataContainerKey",
            current ? current->providerTypeName : std::string(), Key());
        container = CreateDataContainer(_configuration->uniqueDataIdentifier, _profileIdentifier,
                                        {.providerTypeName = DefaultProvider,
                                         .formatterTypeName = DefaultFormatter,
                                         .dataSerializerTypeName = DefaultSerializer,
                                         .enableProfileSupport = true});
        // Set even if the fallback cannot be created either; Initialize then finds no container
        // and reports the failure.
        _isFallbackProvider = true;
    }
    _dataContainer = std::move(container);
    if (!_dataContainer) return;
    _dataContainer->serializeOnThread = _configuration->serializeOnThread;

    // The handlers hold the controller weakly. The controller owns the container that raises these
    // events, so a strong reference would keep both alive for good.
    const auto self = weak_from_this();
    // Dropping the older subscriptions first keeps an event from being forwarded twice when a
    // container is made again.
    _containerEvents.Clear();
    // The key is added on the way out so that a listener to several controllers can tell whose
    // conflict it is.
    _containerEvents += _dataContainer->DataConflict.Subscribe(
        [self](const ConflictingContainersByProfile& containers, const ConflictActions& actions) {
            if (const auto controller = self.lock()) controller->DataConflict(controller->Key(), containers, actions);
        });
    if (const auto provider = _dataContainer->Provider()) {
        _containerEvents += provider->WillCheckDataConflict().Subscribe([self] {
            if (const auto controller = self.lock()) controller->WillCheckDataConflict();
        });
        _containerEvents += provider->DataConflictChecked().Subscribe([self] {
            if (const auto controller = self.lock()) controller->DataConflictChecked();
        });
        _containerEvents += provider->DataConflictResolutionFinished().Subscribe(
            [self](bool requiresCoreRestart, const std::string& error) {
                if (const auto controller = self.lock())
                    controller->DataConflictResolutionFinished(controller->Key(), requiresCoreRestart, error);
            });
    }
}

void DataContainerController::Initialize(ResultCallback callback) {
    // A second call is refused at once and is not queued behind the first.
    if (_isInitializing || IsInitialized()) {
        return Report(callback, Failed(DataErrorCodes::CannotSaveData,
                                       "Data Container is already initialized or initialization is in progress."));
    }
    Log::InfoFormat("Initialize Data Container Controller for Data Container '{0}'", Key());
    WillInitialize(*this);
    _isInitializing = true;
    // A container left from a failed attempt is used again, so a retry does not repeat the choice
    // between the configured provider and the fallback.
    if (!_dataContainer) CreateContainer();
    if (!_dataContainer) {
        _isInitializing = false;
        const DataResult failed = Failed(DataErrorCodes::InitializationFailed, "The container could not be created.");
        return FinishInitialization(failed, failed, callback);
    }
    _dataContainer->InitializeForUse([self = weak_from_this(), callback](const DataResult& initResult) {
        const auto controller = self.lock();
        if (!controller) return;
        controller->_isInitializing = false;
        // Loading goes ahead even when the container reports a failure. The result is carried
        // along and judged in FinishInitialization.
        controller->LoadProperties(initResult, callback);
    });
}

// Reads the records, falls back to earlier definitions if there are none, and passes what it finds
// to the registry. The loading flag stays up until SetProperties is done, so a save set off in
// between is refused.
void DataContainerController::LoadProperties(const DataResult& initResult, const ResultCallback& callback) {
    _isLoadingProperties = true;
    _currentSerializationErrorResponse = nullptr;
    PropertiesData data;
    const bool isRead =
        _dataContainer->TryLoadAll(data, [this](const std::exception&, std::function<void(bool)> respond) {
            // The answer to a read error is put off until it is clear that the stored text will be
            // replaced.
            _currentSerializationErrorResponse = std::move(respond);
        });

    // Text that could not be read is logged and kept before anything replaces it.
    const auto keepUnreadable = [this] {
        // The slot is empty when the read failed without offering an error. Exchanging it before
        // the call makes sure that the answer is given once.
        if (_currentSerializationErrorResponse) std::exchange(_currentSerializationErrorResponse, nullptr)(true);
        if (const auto provider = _dataContainer->Provider()) provider->KeepUnreadableCopy();
    };

    // This stays a success even for unreadable data, which is copied and replaced and does not
    // stop the start.
    DataResult loadResult = Succeeded();
    // An empty store counts as well as an unreadable one: after a change of provider in the
    // configuration, the new store is empty and the records are still in the earlier one.
    if (!isRead || data.empty()) {
        PropertiesData previous;
        if (TryLoadPreviousProviderData(previous)) {
            if (!isRead) keepUnreadable();
            data = std::move(previous);
            // The container is called directly because SaveAllProperties would refuse while
            // loading. Saving here moves the earlier records into the current store.
            _dataContainer->SaveAll(data, true, nullptr);
        } else if (!isRead) {
            keepUnreadable();
            data = Readable(data);
            const std::string message = "Unable to load data from container '" + Key() +
                                        "'. A copy of it was kept, and it starts from what could be read.";
            Log::Error(message);
            // Listeners hear of the format error, but the container is not marked as corrupted as
            // in MarkCorrupted, so later saves still work.
            DataFormatError(Key());
            // The unreadable text must not greet the next start again.
            _dataContainer->SaveAll(data, true, nullptr);
        }
    }
    SetProperties(data);
    _isLoadingProperties = false;
    FinishInitialization(initResult, loadResult, callback);
}

// The two endings are kept as functions because a provider with the loaded hook decides between
// them in its own time. Without the hook, success follows directly.
void DataContainerController::FinishInitialization(const DataResult& initResult, const DataResult& loadResult,
                                                   const ResultCallback& callback) {
    const auto fail = [this, callback](const DataResult& result) {
        Log::InfoFormat("Data container controller '{0}' initialization failed", Key());
        InitializationFailed(*this);
        Report(callback, result);
    };
    const auto succeed = [this, callback, initResult] {
        // The update events are joined only after loading, so a change cannot reach the registry
        // in the middle of it. Clearing first avoids double handling after a second
        // initialization.
        _updateEvents.Clear();
        if (const auto provider = DataProvider()) {
            const auto self = weak_from_this();
            _updateEvents += provider->DataUpdated().Subscribe([self] {
                if (const auto controller = self.lock()) controller->OnDataUpdated();
            });
            _updateEvents += provider->PropertyDataUpdated().Subscribe([self](const std::string& key) {
                if (const auto controller = self.lock()) controller->OnPropertyDataUpdated(key);
            });
        }
        Log::InfoFormat("Data container controller '{0}' initialization succeeded", Key());
        InitializationSucceeded(*this);
        // The caller gets the container's own result, not the one from the hook.
        Report(callback, initResult);
    };
    // If both results are failures, the loading failure is the one reported.
    if (!loadResult->IsSuccess()) return fail(loadResult);
    if (!initResult->IsSuccess()) return fail(initResult);
    // The cast gives null when there is no provider as well as when the provider lacks the
    // interface.
    auto* hook = dynamic_cast<IDataContainerControllerPropertiesLoadedCallback*>(DataProvider().get());
    if (!hook) return succeed();
    hook->OnPropertiesLoaded(*this, [fail, succeed](const DataResult& result) {
        if (result->IsSuccess()) {
            succeed();
        } else {
            fail(result);
        }
    });
}

bool DataContainerController::TryLoadPreviousProviderData(PropertiesData& data) const {
    const auto& history = _configuration->dataContainerDefinitionHistory;
    // The last entry is taken to be the current definition, so at least two are needed for there
    // to be an earlier one.
    if (history.size() < 2) return false;
    // Goes from newest to oldest without the last entry. With four entries, index starts at 3 and
    // is lowered before the body runs, so 2, 1 and 0 are visited; the test before the decrement
    // also keeps the unsigned index from wrapping inside the loop.
    for (std::size_t index = history.size() - 1; index-- > 0;) {
        const std::shared_ptr<DataContainer> earlier =
            CreateDataContainer(_configuration->uniqueDataIdentifier, _profileIdentifier, history[index]);
        if (!earlier) continue;
        bool isInitialized = false;
        earlier->Initialize(true, [&](const DataResult& result) { isInitialized = result->IsSuccess(); });
        if (!isInitialized) continue;
        PropertiesData found;
        // Errors in an earlier store are dropped without a log entry or a copy, since the search
        // just goes on to the next one.
        const bool isRead = earlier->TryLoadAll(
            found, [](const std::exception&, std::function<void(bool)> respond) { respond(false); });
        // An empty store does not end the search. If the newest earlier definition holds nothing,
        // one before it may still have the records.
        if (isRead && !found.empty()) {
            data = std::move(found);
            return true;
        }
    }
    return false;
}

void DataContainerController::SetProperties(const PropertiesData& data) {
    // While this is up, CanSaveProperties and DeleteAllProperties refuse, so code that reacts to a
    // property being set cannot save or delete a half-filled set.
    _isSettingProperties = true;
    Log::Info([&] {
        std::string text = "SetProperties in container '" + Key() + "':";
        for (const auto& [key, record] : data)
            text += "\n'" + key + "' : '" + (record ? record->ValueText() : "") + "'";
        return text;
    });
    for (const auto& [key, record] : data) {
        // A null record is skipped, so the registry keeps what it has under that key.
        if (record) SetProperty(key, record);
    }
    _isSettingProperties = false;
}

// Prepares one loaded record and hands it to the registry as the last step, so that the registry
// gets it with its keys set and its format updated. The callers raise _isSettingProperties around
// it.
void DataContainerController::SetProperty(const std::string& key, const PropertyDataPtr& propertyData) {
    propertyData->SetKey(key);
    propertyData->SetLoadingDataContainerKey(Key());
    const auto [configuration, definition] = _properties->TryGetPropertyConfig(key);
    // The configuration wins over the place the record was read from. A record loaded from A but
    // configured for B gets B as both its requested and its loading key, replacing the loading key
    // set just above.
    if (configuration && configuration->key != Key()) {
        propertyData->SetRequestDataContainerKey(configuration->key);
        propertyData->SetLoadingDataContainerKey(configuration->key);
        Log::InfoFormat("Changing dataContainerKey for Property '{0}' from '{1}' to '{2}' based on change in config.",
                        key, Key(), configuration->key);
    }
    // The version counts the converters already applied, so a record needs work only when the list
    // is longer than that.
    if (definition && definition->converters.size() > propertyData->Version())
        UpdatePropertyFormat(definition->converters, *propertyData);
    _properties->SetPropertyData(propertyData);
}

// All converters are created before the first one runs. If one is missing, the record is left in
// its old format with its old version, not converted halfway.
void DataContainerController::UpdatePropertyFormat(const std::vector<std::string>& converters,
                                                   PropertyData& propertyData) {
    std::vector<std::shared_ptr<Object>> made;
    // With three converters and a record at version 1, those at index 1 and 2 run in that order
    // and the version becomes 3.
    for (std::size_t index = propertyData.Version(); index < converters.size(); ++index) {
        auto converter = Reflection::CreateInstance<Object>(converters[index]);
        // Catches a type that could not be created and one that is not a converter.
        if (!dynamic_cast<ISmartPropertyConverter*>(converter.get())) {
            Log::ErrorFormat("Unable to create converter '{0}'. Data of property '{1}' will not be updated",
                             converters[index], propertyData.Key());
            return;
        }
        made.push_back(std::move(converter));
    }
    for (const auto& converter : made)
        dynamic_cast<ISmartPropertyConverter&>(*converter).ConvertSmartProperty(propertyData);
    propertyData.SetVersion(static_cast<std::uint32_t>(converters.size()));
}

// Reloads everything after the provider reports a change. Unlike at the start, earlier definitions
// are not tried: a failed read blocks saving, so the records in memory cannot replace the text
// that could not be read.
void DataContainerController::OnDataUpdated() {
    PropertiesData data;
    if (_dataContainer->TryLoadAll(data, nullptr)) return SetProperties(data);
    MarkCorrupted("Unable to load data from container '" + Key() + "' on data update. Marking container as corrupted.");
}

void DataContainerController::OnPropertyDataUpdated(const std::string& propertyKey) {
    PropertyDataPtr loaded;
    // A read that succeeds but gives no record is treated like a failed one.
    if (_dataContainer->TryLoad(propertyKey, loaded) && loaded) {
        Log::InfoFormat("Set Property data '{0}' in Data Container '{1}'", propertyKey,
                        loaded->CurrentDataContainerKey());
        // SetProperty does not raise the flag itself, so it is done here for the single record.
        _isSettingProperties = true;
        SetProperty(propertyKey, loaded);
        _isSettingProperties = false;
        return;
    }
    MarkCorrupted("Unable to load data of property '" + propertyKey + "' from container '" + Key() +
                  "'. Marking container as corrupted.");
}

void DataContainerController::MarkCorrupted(const std::string& message) {
    // Set before the event, so a listener that tries to save in response is already refused.
    _isDataCorrupted = true;
    Log::Error(message);
    DataFormatError(Key());
}

// Returns null when saving is allowed and otherwise the failure to report, so callers can test the
// result directly. Corruption is checked first because the caller should hear of it even if
// another reason applies too. During the initial load the "before it is initialized" answer comes
// before the one about properties being set.
DataResult DataContainerController::CanSaveProperties() const {
    if (_isDataCorrupted) {
        const std::string message = "Trying to save properties of data container '" + Key() +
                                    "'. Saving is not possible after data has been corrupted.";
        Log::Error(message);
        return Failed(DataErrorCodes::CannotSaveData, message);
    }
    if (!_dataContainer || _isLoadingProperties || !_dataContainer->IsInitialized()) {
        const std::string message = "Trying to save data container '" + Key() + "' before it is initialized.";
        Log::Warning(message);
        return Failed(DataErrorCodes::CannotSaveData, message);
    }
    if (_isSettingProperties) {
        const std::string message = "Trying to save properties of data container '" + Key() +
                                    "'. Saving is not possible while properties are being set up.";
        Log::Warning(message);
        return Failed(DataErrorCodes::CannotSaveData, message);
    }
    return nullptr;
}

void DataContainerController::SaveAllProperties(bool isImmediate, ResultCallback callback) {
    Log::InfoFormat("Saving data container '{0}'", Key());
    if (DataResult refused = CanSaveProperties()) return Report(callback, refused);
    // This has to be a statement of its own before the call: it may renew _heldGathering, and the
    // order in which arguments are evaluated is not fixed.
    const PropertiesData& held = GetContainerProperties();
    _dataContainer->SaveHeld(
        held, _heldGathering, isImmediate,
        [self = weak_from_this(), callback = std::move(callback)](const DataResult& result) {
            const auto controller = self.lock();
            // Records queued for deletion are left out of the gathering, so they leave the
            // registry only once a save has succeeded. After a failure they stay queued for the
            // next attempt.
            if (controller && result->IsSuccess() && !controller->_propertiesQueuedForDelete.empty()) {
                for (const PropertyDataPtr& record : std::exchange(controller->_propertiesQueuedForDelete, {}))
                    controller->_properties->RemoveProperty(record->Key());
                // The queue and the registry have both changed, so the next gathering must not
                // take its shortcut.
                Placements::Changed();
            }
            Report(callback, result);
        });
}

void DataContainerController::SaveProperties(const std::vector<PropertyDataPtr>& properties,
                                             bool forceSynchronousSerialization, ResultCallback callback) {
    if (DataResult refused = CanSaveProperties()) return Report(callback, refused);
    PropertiesData selected;
    // If two records share a key, the later one in the list is saved. The records must not be
    // null, and whether they belong to this container is not checked.
    for (const PropertyDataPtr& record : properties) selected.insert_or_assign(record->Key(), record);
    _dataContainer->SaveProperties(selected, forceSynchronousSerialization, std::move(callback));
}

void DataContainerController::SaveProperty(const PropertyDataPtr& propertyData, bool isImmediate,
                                           std::function<void(const PropertyDataPtr&, const DataResult&)> callback) {
    Log::InfoFormat("Saving property '{0}' in data container '{1}'", propertyData->Key(), Key());
    if (DataResult refused = CanSaveProperties()) {
        if (callback) callback(propertyData, refused);
        return;
    }
    _dataContainer->SaveProperty(propertyData, isImmediate, std::move(callback));
}

// Looks the record up by key and saves it at once. An unknown key is reported without asking the
// container.
void DataContainerController::SaveProperty(const std::string& propertyKey, KeyResultCallback callback) {
    const PropertyDataPtr record = _properties->GetPropertyData(propertyKey);
    if (!record) return Report(callback, propertyKey, Failed(DataErrorCodes::PropertyNotFound));
    SaveProperty(record, true, [callback](const PropertyDataPtr& saved, const DataResult& result) {
        if (!result->IsSuccess())
            Log::ErrorFormat("Failed to save property. Error: '{0}'. Error Details: '{1}'", result->ErrorCode(),
                             result->ErrorDetails());
        Report(callback, saved->Key(), result);
    });
}

// Returns a cached map that the next gathering may replace, so the reference should not be kept
// across changes. It is rebuilt only when its contents differ, and the number goes up only then,
// which lets the container see that nothing has changed.
const PropertiesData& DataContainerController::GetContainerProperties() const {
    // Nothing came, went or moved anywhere since the last gathering: no record needs to be looked at.
    const std::uint64_t placements = Placements::Count();
    if (_heldAt == placements) return _held;
    // The count was read before the walk, so a change that comes during it leaves an older mark
    // and the next call looks again.
    _heldAt = placements;
    const auto holds = [this](const PropertyDataPtr& record) {
        return record->CurrentDataContainerKey() == Key() &&
               std::ranges::find(_propertiesQueuedForDelete, record) == std::ranges::end(_propertiesQueuedForDelete);
    };
    // The registry and the map are both in the order of the keys: one walk through both tells whether they agree.
    auto held = _held.begin();
    bool same = true;
    for (const auto& [key, record] : _properties->AllPropertyData()) {
        if (!holds(record)) continue;
        // The end is tested first because the registry may have more records than the map. With a
        // and b in the map and a, b and c in the registry, the walk is at the end when it meets c.
        if (held == _held.end() || held->second != record || held->first != key) {
            same = false;
            break;
        }
        ++held;
    }
    // The opposite case shows only here: with a, b and c in the map but just a and b in the
    // registry, the loop finds no difference, yet one entry is left over.
    if (same && held == _held.end()) return _held;
    PropertiesData now;
    // Each goes at the end, without a search.
    for (const auto& [key, record] : _properties->AllPropertyData())
        if (holds(record)) now.emplace_hint(now.end(), key, record);
    _held = std::move(now);
    // Numbered across all controllers, so that a container never mistakes another's gathering for its own.
    static std::atomic<std::uint64_t> gatherings = 0;
    // fetch_add returns the old value, so the numbers start at 1. Relaxed order is enough because
    // they only have to differ; no other data is published through them.
    _heldGathering = gatherings.fetch_add(1, std::memory_order_relaxed) + 1;
    return _held;
}

void DataContainerController::Deinitialize() {
    if (_isInitializing || !IsInitialized()) return;
    // Updates are cut off before the container closes, so nothing that happens on the way down is
    // loaded into the registry.
    _updateEvents.Clear();
    _dataContainer->Deinitialize();
}

void DataContainerController::IsProfileEmpty(const std::string& profileIdentifier,
                                             std::function<void(bool, bool)> callback) {
    const DataContainerDefinition* current = _configuration->CurrentDataContainerDefinition();
    // Without profile support the container is not asked, and the answer is (true, true). A
    // missing container gives (false, true).
    if (!current || !current->enableProfileSupport) {
        Log::InfoFormat("Is Profile Empty Profile support disabled for container '{0}'.", Key());
        if (callback) callback(true, true);
        return;
    }
    if (!_dataContainer) {
        if (callback) callback(false, true);
        return;
    }
    _dataContainer->IsProfileEmpty(profileIdentifier, std::move(callback));
}

void DataContainerController::ClearProfileData(const std::string& profileIdentifier, ResultCallback callback) {
    if (!_dataContainer)
        return Report(callback, Failed(DataErrorCodes::InitializationFailed,
                                       "Data Container '" + Key() + "' has never been initialized."));
    _dataContainer->ClearProfileData(profileIdentifier, std::move(callback));
}

void DataContainerController::CanSave(ResultCallback callback) {
    if (!_dataContainer)
        return Report(callback, Failed(DataErrorCodes::InitializationFailed,
                                       "Data Container '" + Key() + "' has never been initialized."));
    _dataContainer->CanSave(std::move(callback));
}

// Only queues the records; the store and the registry change with the next successful
// SaveAllProperties. A record already in the queue is not added again.
void DataContainerController::SetPropertiesToDelete(const std::vector<PropertyDataPtr>& properties) {
    for (const PropertyDataPtr& record : properties) {
        if (!(std::ranges::find(_propertiesQueuedForDelete, record) != std::ranges::end(_propertiesQueuedForDelete)))
            _propertiesQueuedForDelete.push_back(record);
    }
    // No record has moved, but the queue decides what counts as held. Without this, a save could
    // use the cached map and write the queued records again.
    Placements::Changed();
}

// Takes records back out of the queue, so the next save writes them again. Those that were not
// queued are ignored.
void DataContainerController::ResetPropertiesToDelete(const std::vector<PropertyDataPtr>& properties) {
    for (const PropertyDataPtr& record : properties) std::erase(_propertiesQueuedForDelete, record);
    Placements::Changed();
}

void DataContainerController::DeleteAllProperties(ResultCallback callback) {
    if (_isSettingProperties) {
        const std::string message = "Deleting properties is not possible while properties are being set up.";
        Log::Warning(message);
        return Report(callback, Failed(DataErrorCodes::InvalidOperation, message));
    }
    if (!_dataContainer) {
        return Report(callback, Failed(DataErrorCodes::InitializationFailed,
                                       "Data Container '" + Key() + "' has never been initialized."));
    }
    const auto removeHeld = [this] {
        // The keys are collected first because removing a property changes the registry that the
        // loop walks through.
        std::vector<std::string> keys;
        for (const auto& [key, record] : _properties->AllPropertyData()) {
            if (record->CurrentDataContainerKey() == Key()) keys.push_back(key);
        }
        for (const std::string& key : keys) {
            Log::InfoFormat("Remove property '{0}' of container '{1}'.", key, Key());
            _properties->RemoveProperty(key);
        }
    };
    // Runs before the store is cleared, so the records are gone from memory even if the deletion
    // then fails. The second pass, after success, takes out those that came in while the deletion
    // was running.
    removeHeld();
    _dataContainer->DeleteAll([self = weak_from_this(), removeHeld, callback](const DataResult& result) {
        if (self.lock() && result->IsSuccess()) removeHeld();
        Report(callback, result);
    });
}

}  // namespace Helvanta::Data
