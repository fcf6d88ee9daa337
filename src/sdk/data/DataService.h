/*
 * Puts one face on the data layer by owning its parts and answering from them. The property
 * registry, the profiles, and the conflict, container, save and automatic save controllers are
 * held by value and joined by plain pointers: containers know the registry and the conflicts,
 * saving knows the registry and the containers, automatic saving knows both of those and the save
 * controller. Queries and event accessors hand back what a part holds, so a subscriber attaches to
 * the part's own event and nothing is raised a second time here. Because of the pointers, the
 * order in which the parts are declared matters.
 */
#pragma once

#include <memory>

#include "sdk/data/IDataService.h"
#include "sdk/data/conflicts/DataConflictController.h"
#include "sdk/data/containers/DataContainerControllers.h"
#include "sdk/data/saving/AutomaticSaveController.h"
#include "sdk/data/saving/DataSaveController.h"

namespace Helvanta::Data {

// The data layer's service: it starts the containers (the internal one first, then the others for the current
// profile), and passes the work on to its six collaborators.
class DataService final : public AsyncCoreService, public IDataService {
    // DataTypes.cpp names this class as text, "Helvanta.Data.DataService", for the default type of
    // the service. Renaming the class or its namespace means changing that text too.
    REFLECTED(DataService);
    static constexpr const char* CurrentProfileIdentifierPropertyKey = "dataServiceCurrentProfileId";

    DataService();
    ~DataService() override;

    // The reference leads to an event inside a member of this service, as with the accessors
    // below, so it must not be used after the service is destroyed.
    const Event<std::string>& WillInitializeContainer() const override {
        return _dataContainerControllers.WillInitializeContainer;
    }
    const Event<std::string>& ContainerInitializationSucceeded() const override {
        return _dataContainerControllers.ContainerInitializationSucceeded;
    }
    const Event<std::string>& ContainerInitializationFailed() const override {
        return _dataContainerControllers.ContainerInitializationFailed;
    }
    const Event<std::string>& DataFormatError() const override { return _dataContainerControllers.DataFormatError; }
    const Event<std::string>& WillSaveContainer() const override { return _dataSaveController.WillSaveContainer; }
    const Event<std::string>& SavingContainerSucceeded() const override {
        return _dataSaveController.SavingContainerSucceeded;
    }
    const Event<std::string>& SavingContainerFailed() const override {
        return _dataSaveController.SavingContainerFailed;
    }
    const Event<std::string, DataResult>& SavingContainerFinished() const override {
        return _dataSaveController.SavingContainerFinished;
    }
    const Event<std::string>& WillSaveProperty() const override { return _dataSaveController.WillSaveProperty; }
    const Event<std::string>& SavingPropertySucceeded() const override {
        return _dataSaveController.SavingPropertySucceeded;
    }
    const Event<std::string>& SavingPropertyFailed() const override { return _dataSaveController.SavingPropertyFailed; }
    const Event<std::string, DataResult>& SavingPropertyFinished() const override {
        return _dataSaveController.SavingPropertyFinished;
    }
    const Event<std::string>& DataSaveError() const override { return _dataSaveController.DataSaveError; }
    const Event<std::string>& PropertyCreated() const override { return _propertyCreated; }
    const Event<std::string>& PropertyRemoved() const override { return _propertyRemoved; }
    const Event<std::string>& PropertyDeleted() const override { return _propertyDeleted; }
    // Data::DataConflict is qualified because the plain name, looked up inside this class, would
    // find the method DataConflict instead of the type.
    const Event<std::shared_ptr<Data::DataConflict>>& DataConflict() const override {
        return _dataConflictController.DataConflictRaised;
    }
    const Event<std::shared_ptr<DataConflictResolutionStatus>>& DataConflictResolutionFinished() const override {
        return _dataConflictController.DataConflictResolutionFinished;
    }
    const Event<std::string, std::shared_ptr<IReadonlyDataContainer>, std::shared_ptr<IReadonlyDataContainer>,
                std::function<void()>, std::function<void()>>&
    DataConflictLegacy() const override {
        return _dataConflictController.DataConflictLegacy;
    }

    std::string CurrentProfileKey() const override;
    std::string DefaultContainerKey() const override;
    std::string DefaultLocalContainerKey() const override;
    std::string DefaultCloudContainerKey() const override;
    std::string InternalContainerKey() const override;
    bool IsResolvingConflict() const override { return _dataConflictController.IsResolvingConflict(); }
    bool IsConflictOpen() const override { return _dataConflictController.IsConflictOpen(); }

    bool IsContainerInitialized(const std::string& containerKey) const override {
        return _dataContainerControllers.IsContainerInitialized(containerKey);
    }
    bool IsContainerInitializing(const std::string& containerKey) const override {
        return _dataContainerControllers.IsContainerInitializing(containerKey);
    }
    // An override does not take over the default arguments of the method it overrides, so they are
    // repeated here for calls made on a DataService itself. Which default applies depends on the
    // static type of the call, so keep both declarations alike.
    void InitializeDataContainer(const std::string& containerKey, ResultCallback callback = {}) override;
    void DeinitializeDataContainer(const std::string& containerKey, SuccessCallback callback = {}) override;

    void DeleteProperty(const std::string& key, bool isImmediate, ResultCallback callback) override;
    void DeleteProperties(const std::vector<std::string>& keys, bool isImmediate, ResultCallback callback) override;

    bool IsContainerAvailable(const std::string& containerKey) const override {
        return _dataContainerControllers.IsContainerAvailable(containerKey);
    }
    bool HasContainer(const std::string& containerKey) const override;
    // The container of that key, null where there is none; a reader makes siblings of it to read other documents the
    // way it reads its own.
    std::shared_ptr<DataContainer> Container(const std::string& containerKey) const {
        // Find gives null for a key without a controller, and that becomes a null container
        // instead of a dereference. The caller gets a shared pointer, so it shares ownership of
        // the container while it holds it.
        const DataContainerController* controller = _dataContainerControllers.Find(containerKey);
        return controller ? controller->Container() : nullptr;
    }
    void CanSave(const std::string& containerKey, KeyResultCallback callback) override;

    using IDataService::Save;
    using IDataService::SaveAll;
    using IDataService::SaveProperty;
    // Declaring these overrides hides all inherited overloads of the same names. The using lines
    // above bring back the short forms, so that Save(key) also compiles on a DataService and not
    // only through the interface.
    void SaveAll(bool isImmediate, ResultCallback callback) override;
    void Save(const std::string& containerKey, bool isImmediate, KeyResultCallback callback) override;
    void SaveProperty(const std::string& propertyKey, bool isImmediate, KeyResultCallback callback) override;
    void MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                        SuccessCallback callback) override;

    void SwitchProfile(const std::string& profileKey) override;
    void GetProfileState(const std::string& profileKey, std::function<void(bool, ProfileState)> callback) override;
    // An overload beside the interface's method, not an override of it: it also names one
    // container. Code that holds only an IDataService cannot call it.
    void GetProfileState(const std::string& profileKey, const std::string& containerKey,
                         std::function<void(bool, ProfileState)> callback);
    void GetProfilesStates(std::function<void(bool, std::vector<ProfileState>)> callback) override;
    void ClearProfileData(const std::string& profileKey, ResultCallback callback) override;
    // Like the state query above, this form with a container key can be reached only through
    // DataService.
    void ClearProfileData(const std::string& profileKey, const std::string& containerKey, ResultCallback callback);
    std::vector<std::string> GetProfilesKeys() const override { return _profiles.GetProfilesKeys(); }
    // The pointer refers to an entry in the list that _profiles owns. Initializing the profiles
    // again replaces that list, so look the profile up again instead of keeping the pointer.
    const IProfile* GetProfile(const std::string& profileKey) const override {
        return _profiles.GetProfile(profileKey);
    }
    // Profiles hands out a reference to its list, but the return type here makes a copy, which the
    // caller may keep or change without touching the configured profiles.
    std::vector<IProfile> GetProfiles() const override { return _profiles.GetProfiles(); }

    void ClearAll(ResultCallback callback = {}) override;
    void Clear(const std::string& containerKey, ResultCallback callback = {}) override;
    void ClearAllAndReinitialize(SuccessCallback callback = {}) override;
    void ClearAndReinitialize(const std::string& containerKey, SuccessCallback callback = {}) override;
    bool IsDataFormatCorrect(const std::string& containerKey) const override {
        return _dataContainerControllers.IsDataFormatCorrect(containerKey);
    }

    // Not part of the interface: for the cloud and its tools.
    std::shared_ptr<IDataProvider> GetDataProvider(const std::string& containerKey) const {
        return _dataContainerControllers.GetDataProvider(containerKey);
    }
    void ChangeDataContainerConfiguration(const std::string& containerKey,
                                          const Configuration::DataContainerConfigurationChange& change);
    // Null while no node is held. The raw pointer does not share ownership, so it must not outlive
    // the node that _dataConfigNode holds.
    const Configuration::DataConfigNode* ConfigNode() const { return _dataConfigNode.get(); }
    std::string CurrentProfileIdentifier();
    void SetCurrentProfileIdentifier(const std::string& identifier);

protected:
    // The interface's typed templates, such as GetProperty, reach the registry through this
    // override, so they and the controllers below work on the same properties.
    Properties& Registry() override { return _properties; }

private:
    void OnInitialize(std::function<void(bool succeeded)> callback) override;
    void OnDeinitialize(std::function<void()> callback) override;
    void FinishDeinitialization(const std::function<void()>& callback);
    // Null when clearing may go ahead; else the refusal.
    DataResult ClearingRefused() const;
    // Static, so it is given no instance to work on: whatever has to happen after the restart must
    // be carried by the function passed in.
    static void RestartCore(std::function<void()> then);

    // Members are constructed in the order of declaration and destroyed in reverse. Each
    // controller takes pointers to members above it, so it starts after them and is gone before
    // them: automatic saving, for example, is destroyed before the save controller it points to.
    // Moving a member below one that points to it would break this.
    Properties _properties;
    Profiles _profiles;
    DataConflictController _dataConflictController{&_profiles};
    DataContainerControllers _dataContainerControllers{&_properties, &_dataConflictController};
    DataSaveController _dataSaveController{&_properties, &_dataContainerControllers};
    AutomaticSaveController _automaticSaveController{&_properties, &_dataContainerControllers, &_dataSaveController};
    std::shared_ptr<SmartProperty<std::string>> _currentProfileIdentifierProperty;
    std::shared_ptr<Configuration::DataConfigNode> _dataConfigNode;
    // Held by the service itself, unlike the container, save and conflict events, which live in
    // the controllers.
    Event<std::string> _propertyCreated;
    Event<std::string> _propertyRemoved;
    Event<std::string> _propertyDeleted;
    // Declared last and so destroyed first, while the controllers and events above still exist.
    DisposableGroup _subscriptions;
};

}  // namespace Helvanta::Data
