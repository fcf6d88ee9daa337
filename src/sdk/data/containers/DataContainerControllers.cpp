/*
 * Keeps one controller per container key and runs operations on a single one by key or on the
 * whole set in set-up order. Calls by key look the controller up first and answer with a failure
 * or a default when there is none. Work on a profile goes from container to container, each step
 * started by the previous answer, while ClearAll starts every deletion and counts the answers.
 * Deleting properties takes two steps: they are marked in their containers here, and the returned
 * keys tell the caller which containers to save.
 */
#include "sdk/data/containers/DataContainerControllers.h"

#include <algorithm>

#include "sdk/core/log/Log.h"
#include "sdk/data/conflicts/DataConflictController.h"

namespace Helvanta::Data {

using namespace Configuration;

DataContainerControllers::~DataContainerControllers() = default;

// The list order becomes the order of the later walks over a profile. A container that initializes
// automatically starts before the controllers of the configurations after it exist.
void DataContainerControllers::InitializeDataContainerControllers(
    const std::vector<DataContainerConfiguration*>& configurations, const std::string& profileIdentifier) {
    for (const DataContainerConfiguration* configuration : configurations)
        InitializeDataContainerController(configuration, profileIdentifier);
}

// The controller keeps the configuration by pointer and its Key() reads through it, so the
// configuration has to outlive the controller.
void DataContainerControllers::InitializeDataContainerController(const DataContainerConfiguration* configuration,
                                                                 const std::string& profileIdentifier) {
    auto controller = std::make_shared<DataContainerController>(configuration, profileIdentifier, _properties);
    const std::string key = configuration->key;
    // A later configuration of the same key takes the earlier one's place.
    if (const auto found = std::ranges::find(_order, key, &DataContainerController::Key); found != _order.end()) {
        // Has to run before the assignment below, since after that found refers to the new
        // controller.
        if (_dataConflictController) _dataConflictController->DeinitializeConflictResolution(**found);
        *found = controller;
    } else {
        _order.push_back(controller);
    }
    // The first set-up of a key creates an empty group; a repeat finds the earlier one, which is
    // emptied so that it holds subscriptions to the new controller alone.
    DisposableGroup& relays = _relays[key];
    relays.Clear();
    // The relay passes on the key in place of the controller, so listeners here need no reference
    // to it.
    relays += controller->InitializationSucceeded.Subscribe(
        [this](DataContainerController& source) { ContainerInitializationSucceeded(source.Key()); });
    relays += controller->InitializationFailed.Subscribe(
        [this](DataContainerController& source) { ContainerInitializationFailed(source.Key()); });
    relays += controller->DataFormatError.Subscribe([this](const std::string& source) { DataFormatError(source); });
    if (_dataConflictController) _dataConflictController->InitializeConflictResolution(*controller);
    // Comes last, so that the relays and conflict resolution are already in place for events
    // raised during initialization. No callback is given, which leaves the events to tell the
    // outcome.
    if (configuration->initializeAutomatically) InitializeDataContainer(key, nullptr);
}

// Relays and conflict resolution are detached before each controller shuts down, so events from
// the shutdown are not passed on. The controllers stay in _order, and Find still returns them
// afterwards.
void DataContainerControllers::DeinitializeDataContainerControllers() {
    for (const auto& controller : _order) {
        _relays[controller->Key()].Clear();
        if (_dataConflictController) _dataConflictController->DeinitializeConflictResolution(*controller);
        controller->Deinitialize();
    }
}

// The pointer does not own the controller. It is good while _order holds that controller, which
// ends when a later configuration of the same key replaces it.
DataContainerController* DataContainerControllers::Find(const std::string& key) const {
    const auto found = std::ranges::find(_order, key, &DataContainerController::Key);
    return found == _order.end() ? nullptr : found->get();
}

// Null means either that the key is unknown or that its controller has no container at the moment.
std::shared_ptr<IDataProvider> DataContainerControllers::GetDataProvider(const std::string& key) const {
    const DataContainerController* controller = Find(key);
    return controller ? controller->DataProvider() : nullptr;
}

bool DataContainerControllers::IsContainerInitialized(const std::string& key) const {
    const DataContainerController* controller = Find(key);
    return controller && controller->IsInitialized();
}

bool DataContainerControllers::IsContainerInitializing(const std::string& key) const {
    const DataContainerController* controller = Find(key);
    return controller && controller->IsInitializing();
}

// False for an unknown key and also for a controller that runs on a fallback provider.
bool DataContainerControllers::IsContainerAvailable(const std::string& key) const {
    const DataContainerController* controller = Find(key);
    return controller && !controller->IsFallbackProvider();
}

// Unlike the checks above, an unknown key answers true: only a controller that has marked its data
// corrupted gives false.
bool DataContainerControllers::IsDataFormatCorrect(const std::string& key) const {
    const DataContainerController* controller = Find(key);
    return !controller || !controller->IsDataCorrupted();
}

void DataContainerControllers::InitializeDataContainer(const std::string& key, ResultCallback callback) {
    DataContainerController* controller = Find(key);
    if (!controller) {
        Log::WarningFormat("Cannot initialize data container '{0}'. Container with this key not found.", key);
        return Report(callback, Failed(DataErrorCodes::ContainerNotFound));
    }
    // A second request is refused rather than queued, and its callback gets the failure while the
    // first initialization goes on.
    if (controller->IsInitializing()) {
        const std::string message = "Cannot initialize data container '" + key + "' while it's being initialized.";
        Log::Warning(message);
        return Report(callback, Failed(DataErrorCodes::InitializationFailed, message));
    }
    // Raised after both checks, so listeners hear of a start only when Initialize is really about
    // to be called.
    WillInitializeContainer(key);
    controller->Initialize(std::move(callback));
}

void DataContainerControllers::DeinitializeDataContainer(const std::string& key, SuccessCallback callback) {
    DataContainerController* controller = Find(key);
    // Capturing by reference is fine because the lambda is called only before this method returns.
    // It also lets callers pass no callback.
    const auto answer = [&](bool result) {
        if (callback) callback(result);
    };
    if (!controller) {
        Log::WarningFormat("Cannot deinitialize data container '{0}'. Container with this key not found.", key);
        return answer(false);
    }
    if (controller->IsInitializing()) {
        Log::WarningFormat("Cannot deinitialize data container '{0}' while it's being initialized.", key);
        return answer(false);
    }
    controller->Deinitialize();
    answer(true);
}

void DataContainerControllers::CanSave(const std::string& key, KeyResultCallback callback) {
    DataContainerController* controller = Find(key);
    if (!controller) return Report(callback, key, Failed(DataErrorCodes::ContainerNotFound));
    // The key is copied into the lambda because the answer may come after the caller's string is
    // gone.
    controller->CanSave([key, callback](const DataResult& result) { Report(callback, key, result); });
}

void DataContainerControllers::GetProfileState(const IProfile& profile,
                                               std::function<void(bool, ProfileState)> callback) {
    CheckProfile(profile, 0, std::move(callback));
}

// Asks the container at index next and moves on only when it answers empty. The first one that is
// not empty ends the walk with its own success flag. Reaching the end, or having no containers at
// all, answers true and empty.
void DataContainerControllers::CheckProfile(const IProfile& profile, std::size_t next,
                                            std::function<void(bool, ProfileState)> callback) {
    if (next == _order.size()) return callback(true, {profile.key, true});
    const std::string profileKey = profile.key;
    // The profile is captured by value, so the walk does not depend on the caller's object while
    // an answer is pending.
    _order[next]->IsProfileEmpty(profile.uniqueIdentifier, [this, profile, next, callback](bool success, bool isEmpty) {
        if (!isEmpty) return callback(success, {profile.key, false});
        CheckProfile(profile, next + 1, callback);
    });
}

void DataContainerControllers::GetProfileState(const IProfile& profile, const std::string& key,
                                               std::function<void(bool, ProfileState)> callback) {
    DataContainerController* controller = Find(key);
    if (!controller) {
        Log::WarningFormat("Data Container '{0}' does not exist.", key);
        // The state says empty here, but the false success flag marks it as unknown, so callers
        // have to test the flag first.
        return callback(false, {profile.key, true});
    }
    controller->IsProfileEmpty(
        profile.uniqueIdentifier,
        [profileKey = profile.key, callback](bool success, bool isEmpty) { callback(success, {profileKey, isEmpty}); });
}

// Asks for one profile at a time, so the states come out in the order of the profiles. The first
// failure ends the walk with an empty list, dropping the states gathered so far. A null callback
// throws.
void DataContainerControllers::CheckProfilesStatesSequential(
    std::vector<IProfile> profiles, std::function<void(bool, std::vector<ProfileState>)> callback) {
    if (!callback) throw std::invalid_argument("callback");
    auto states = std::make_shared<std::vector<ProfileState>>();
    auto remaining = std::make_shared<std::vector<IProfile>>(std::move(profiles));
    // The function holds itself only weakly; a strong reference would form a cycle and it would
    // never be freed.
    auto step = std::make_shared<std::function<void(std::size_t)>>();
    *step = [this, states, remaining, callback, weakStep = std::weak_ptr(step)](std::size_t next) {
        if (next == remaining->size()) return callback(true, *states);
        // Each pending answer holds the walk, so that it goes on however late the answer comes.
        GetProfileState((*remaining)[next],
                        [states, callback, self = weakStep.lock(), next](bool success, ProfileState state) {
                            if (!success) return callback(false, {});
                            states->push_back(std::move(state));
                            (*self)(next + 1);
                        });
    };
    (*step)(0);
}

void DataContainerControllers::ClearProfileData(const IProfile& profile, ResultCallback callback) {
    ClearProfileFrom(profile, 0, std::move(callback));
}

// Stops at the first failure, and containers before it stay cleared. With no containers it
// succeeds, whereas ClearAll reports ContainerNotFound.
void DataContainerControllers::ClearProfileFrom(const IProfile& profile, std::size_t next, ResultCallback callback) {
    if (next == _order.size()) return Report(callback, Succeeded());
    _order[next]->ClearProfileData(profile.uniqueIdentifier, [this, profile, next, callback](const DataResult& result) {
        if (!result->IsSuccess()) return Report(callback, result);
        ClearProfileFrom(profile, next + 1, callback);
    });
}

void DataContainerControllers::ClearProfileData(const IProfile& profile, const std::string& key,
                                                ResultCallback callback) {
    DataContainerController* controller = Find(key);
    if (!controller) {
        Log::WarningFormat("Data Container '{0}' does not exist.", key);
        return Report(callback, Failed(DataErrorCodes::ContainerNotFound));
    }
    controller->ClearProfileData(profile.uniqueIdentifier, std::move(callback));
}

void DataContainerControllers::ClearAll(ResultCallback callback) {
    if (_order.empty()) return Report(callback, Failed(DataErrorCodes::ContainerNotFound));
    struct Count {
        std::size_t left;
        bool success = true;
        std::string details;
        ResultCallback callback;
    };
    // The count starts at the full number before any deletion begins, so an answer that comes at
    // once cannot bring it to zero early.
    auto count = std::make_shared<Count>(Count{.left = _order.size(), .callback = std::move(callback)});
    // The copy keeps the controllers alive and the loop steady even if a callback changes _order.
    const auto controllers = _order;
    for (const auto& controller : controllers) {
        controller->DeleteAllProperties([count, key = controller->Key()](const DataResult& result) {
            if (!result->IsSuccess()) {
                count->success = false;
                if (count->details.empty()) count->details = "Failed to delete properties containers:\n";
                count->details +=
                    "Container '" + key + "' failed to delete properties with error " + result->ErrorDetails() + "\n";
                Log::ErrorFormat("Failed to delete properties in '{0}'", key);
            }
            // Only the last answer reports. With three containers and a failure in the second,
            // left goes 3, 2, 1, 0, and the third answer delivers CombinedOperationFailed with the
            // second one's details.
            if (--count->left > 0) return;
            Report(count->callback,
                   count->success ? Succeeded() : Failed(DataErrorCodes::CombinedOperationFailed, count->details));
        });
    }
}

void DataContainerControllers::Clear(const std::string& key, ResultCallback callback) {
    DataContainerController* controller = Find(key);
    if (!controller) {
        const std::string message =
            Strings::Format("'{0}' clear failed. Data Container '{1}' not found.", "DataService", key);
        Log::Warning(message);
        return Report(callback, Failed(DataErrorCodes::ContainerNotFound, message));
    }
    controller->DeleteAllProperties(std::move(callback));
}

// Properties held by containers A, B, A give two groups: A with the first and third, B with the
// second. An empty list gives empty groups, not nullopt.
std::optional<DataContainerControllers::Groups> DataContainerControllers::GroupByContainer(
    const std::vector<PropertyDataPtr>& properties) const {
    Groups groups;
    for (const PropertyDataPtr& record : properties) {
        const std::string& key = record->CurrentDataContainerKey();
        auto group = std::ranges::find(groups, key, &Groups::value_type::first);
        // The insertion may move the vector's elements, so the iterator is taken anew from its
        // result.
        if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(record);
    }
    // Every key is checked before anything is returned, so callers either act on all the groups or
    // on none.
    for (const auto& [key, members] : groups) {
        if (!Find(key)) {
            Log::Warning("Unable to remove all properties. Trying to remove properties from non existing containers.");
            return std::nullopt;
        }
    }
    return groups;
}

std::optional<std::string> DataContainerControllers::SetupContainersToDeletePropertyAndSave(
    const PropertyDataPtr& property) {
    // One property falls into one group, so the first key is the only one.
    const auto keys = SetupContainersToDeletePropertiesAndSave({property});
    if (!keys || keys->empty()) return std::nullopt;
    return keys->front();
}

std::optional<std::vector<std::string>> DataContainerControllers::SetupContainersToDeletePropertiesAndSave(
    const std::vector<PropertyDataPtr>& properties) {
    const auto groups = GroupByContainer(properties);
    if (!groups) return std::nullopt;
    std::vector<std::string> keys;
    for (const auto& [key, members] : *groups) {
        // Find needs no null check here, as GroupByContainer has already found a controller for
        // every key.
        Find(key)->SetPropertiesToDelete(members);
        keys.push_back(key);
    }
    return keys;
}

void DataContainerControllers::ResetContainerPropertyToDelete(const PropertyDataPtr& property) {
    ResetContainerPropertiesToDelete({property});
}

// Groups by the container each property is in now. If one container has no controller, no property
// is reset.
void DataContainerControllers::ResetContainerPropertiesToDelete(const std::vector<PropertyDataPtr>& properties) {
    const auto groups = GroupByContainer(properties);
    if (!groups) return;
    for (const auto& [key, members] : *groups) Find(key)->ResetPropertiesToDelete(members);
}

}  // namespace Helvanta::Data
