#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/data/Profiles.h"
#include "sdk/data/containers/DataContainer.h"

namespace Helvanta::Data {

class Properties;

// What a provider may ask of the controller whose container it serves, once the stored data is in the registry.
class IDataContainerController {
public:
    virtual ~IDataContainerController() = default;
    virtual void SaveProperty(const std::string& propertyKey, KeyResultCallback callback) = 0;
};

class IDataContainerControllerPropertiesLoadedCallback {
public:
    virtual ~IDataContainerControllerPropertiesLoadedCallback() = default;
    virtual void OnPropertiesLoaded(IDataContainerController& controller, ResultCallback callback) = 0;
};

// Binds one configured container to the registry: creates and initialises the container, loads its data into the
// registry (carrying data over from earlier storage), refuses to save what cannot be trusted, saves and deletes.
class DataContainerController final : public IDataContainerController,
                                      public std::enable_shared_from_this<DataContainerController> {
public:
    DataContainerController(const Configuration::DataContainerConfiguration* configuration,
                            std::string profileIdentifier, Properties* properties);
    ~DataContainerController() override;

    const std::string& Key() const { return _configuration->key; }
    const Configuration::DataContainerConfiguration& Configuration() const { return *_configuration; }
    std::shared_ptr<IDataProvider> DataProvider() const {
        return _dataContainer ? _dataContainer->Provider() : nullptr;
    }
    const std::shared_ptr<DataContainer>& Container() const { return _dataContainer; }
    const std::string& ProfileIdentifier() const { return _profileIdentifier; }
    bool IsDataCorrupted() const { return _isDataCorrupted; }
    bool IsInitializing() const { return _isInitializing; }
    bool IsInitialized() const;
    bool IsFallbackProvider() const { return _isFallbackProvider; }

    void Initialize(ResultCallback callback);
    void Deinitialize();
    void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback);
    void ClearProfileData(const std::string& profileIdentifier, ResultCallback callback);
    void SetPropertiesToDelete(const std::vector<PropertyDataPtr>& properties);
    void ResetPropertiesToDelete(const std::vector<PropertyDataPtr>& properties);
    void DeleteAllProperties(ResultCallback callback);
    void CanSave(ResultCallback callback);
    void SaveAllProperties(bool isImmediate, ResultCallback callback);
    void SaveProperties(const std::vector<PropertyDataPtr>& properties, bool forceSynchronousSerialization,
                        ResultCallback callback);
    void SaveProperty(const PropertyDataPtr& propertyData, bool isImmediate,
                      std::function<void(const PropertyDataPtr&, const DataResult&)> callback);
    void SaveProperty(const std::string& propertyKey, KeyResultCallback callback) override;
    // The registered properties that this container holds now, less those waiting to be deleted. The same map as
    // the last call's while none came, went or moved, so that a save that hands it on copies nothing.
    const PropertiesData& GetContainerProperties() const;

    // Null when the definition names no usable formatter.
    static std::shared_ptr<DataContainer> CreateDataContainer(const std::string& uniqueDataIdentifier,
                                                              const std::string& profileIdentifier,
                                                              const Configuration::DataContainerDefinition& definition);

    Event<DataContainerController&> WillInitialize;
    Event<DataContainerController&> InitializationSucceeded;
    Event<DataContainerController&> InitializationFailed;
    Event<std::string> DataFormatError;
    Event<> WillCheckDataConflict;
    Event<> DataConflictChecked;
    Event<std::string, ConflictingContainersByProfile, ConflictActions> DataConflict;
    Event<std::string, bool, std::string> DataConflictResolutionFinished;

private:
    void CreateContainer();
    void LoadProperties(const DataResult& initResult, const ResultCallback& callback);
    void FinishInitialization(const DataResult& initResult, const DataResult& loadResult,
                              const ResultCallback& callback);
    bool TryLoadPreviousProviderData(PropertiesData& data) const;
    void SetProperties(const PropertiesData& data);
    void SetProperty(const std::string& key, const PropertyDataPtr& propertyData);
    void UpdatePropertyFormat(const std::vector<std::string>& converters, PropertyData& propertyData);
    // Null when saving may go ahead, else why not.
    DataResult CanSaveProperties() const;
    void OnDataUpdated();
    void OnPropertyDataUpdated(const std::string& propertyKey);
    void MarkCorrupted(const std::string& message);

    std::shared_ptr<DataContainer> _dataContainer;
    Properties* _properties;
    std::vector<PropertyDataPtr> _propertiesQueuedForDelete;
    mutable PropertiesData _held;
    // The count of placements that _held was gathered at.
    mutable std::optional<std::uint64_t> _heldAt;
    // Which gathering _held is: it changes whenever _held does.
    mutable std::uint64_t _heldGathering = 0;
    const Configuration::DataContainerConfiguration* _configuration;
    bool _isSettingProperties = false;
    bool _isDataCorrupted = false;
    bool _isLoadingProperties = false;
    std::function<void(bool)> _currentSerializationErrorResponse;
    std::string _profileIdentifier;
    bool _isInitializing = false;
    bool _isFallbackProvider = false;
    DisposableGroup _containerEvents;
    DisposableGroup _updateEvents;
};

}  // namespace Helvanta::Data
