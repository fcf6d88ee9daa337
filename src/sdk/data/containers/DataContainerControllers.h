/*
 * Declares the owner of the container controllers: it creates them from configurations, finds them
 * by key and repeats their events with the key attached. Results of the longer operations come
 * through callbacks, which may run during the call or later, so the object has to live until
 * pending answers have arrived.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/data/containers/DataContainerController.h"

namespace Helvanta::Data {

// Held only by pointer here, so a declaration is enough; the source file includes the definition.
class DataConflictController;

// One controller per container key, in the order they were set up, and the operations over several of them.
class DataContainerControllers {
public:
    // Neither pointer is owned. The conflict controller may be null, in which case conflict
    // resolution is skipped; properties is handed to each controller created.
    DataContainerControllers(Properties* properties, DataConflictController* dataConflictController)
        : _dataConflictController(dataConflictController), _properties(properties) {}
    ~DataContainerControllers();

    void InitializeDataContainerControllers(
        const std::vector<Configuration::DataContainerConfiguration*>& configurations,
        const std::string& profileIdentifier);
    void InitializeDataContainerController(const Configuration::DataContainerConfiguration* configuration,
                                           const std::string& profileIdentifier);
    void DeinitializeDataContainerControllers();

    // In the order in which they were set up.
    const std::vector<std::shared_ptr<DataContainerController>>& Controllers() const { return _order; }
    DataContainerController* Find(const std::string& key) const;
    std::shared_ptr<IDataProvider> GetDataProvider(const std::string& key) const;
    bool IsContainerInitialized(const std::string& key) const;
    bool IsContainerInitializing(const std::string& key) const;
    bool IsContainerAvailable(const std::string& key) const;
    bool IsDataFormatCorrect(const std::string& key) const;

    void InitializeDataContainer(const std::string& key, ResultCallback callback);
    // Answers false when the key is unknown or the container is still initializing.
    void DeinitializeDataContainer(const std::string& key, SuccessCallback callback);
    void CanSave(const std::string& key, KeyResultCallback callback);
    void GetProfileState(const IProfile& profile, std::function<void(bool, ProfileState)> callback);
    void GetProfileState(const IProfile& profile, const std::string& key,
                         std::function<void(bool, ProfileState)> callback);
    // The callback is required here: an empty one throws std::invalid_argument.
    void CheckProfilesStatesSequential(std::vector<IProfile> profiles,
                                       std::function<void(bool, std::vector<ProfileState>)> callback);
    void ClearProfileData(const IProfile& profile, ResultCallback callback);
    void ClearProfileData(const IProfile& profile, const std::string& key, ResultCallback callback);
    void ClearAll(ResultCallback callback);
    void Clear(const std::string& key, ResultCallback callback);

    // Marks properties to be left out of their containers' next saves; returns the containers to save, or nothing
    // when one of them has no controller.
    std::optional<std::string> SetupContainersToDeletePropertyAndSave(const PropertyDataPtr& property);
    std::optional<std::vector<std::string>> SetupContainersToDeletePropertiesAndSave(
        const std::vector<PropertyDataPtr>& properties);
    void ResetContainerPropertyToDelete(const PropertyDataPtr& property);
    void ResetContainerPropertiesToDelete(const std::vector<PropertyDataPtr>& properties);

    // Not raised when a request is refused for an unknown key or an initialization already under
    // way.
    Event<std::string> WillInitializeContainer;
    Event<std::string> ContainerInitializationSucceeded;
    Event<std::string> ContainerInitializationFailed;
    // Passes on the string from the controller's event unchanged.
    Event<std::string> DataFormatError;

private:
    using Groups = std::vector<std::pair<std::string, std::vector<PropertyDataPtr>>>;
    // By current container, in order of first appearance; nothing when a container has no controller.
    std::optional<Groups> GroupByContainer(const std::vector<PropertyDataPtr>& properties) const;
    // Both walks start at index 0 and call themselves with next + 1 from the previous answer. The
    // index refers to _order as it is at that moment.
    void CheckProfile(const IProfile& profile, std::size_t next, std::function<void(bool, ProfileState)> callback);
    void ClearProfileFrom(const IProfile& profile, std::size_t next, ResultCallback callback);

    // Holds no key twice, because a repeated key replaces its entry in place and keeps the
    // position. Lookups go through it from the front.
    std::vector<std::shared_ptr<DataContainerController>> _order;
    // Subscriptions by container key, whose handlers capture this object. Declared after _order,
    // so the groups are destroyed before the controllers list is.
    std::map<std::string, DisposableGroup> _relays;
    DataConflictController* _dataConflictController;
    Properties* _properties;
};

}  // namespace Helvanta::Data
