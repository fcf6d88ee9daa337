#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "sdk/core/log/Log.h"
#include "sdk/data/properties/PropertyData.h"
#include "sdk/data/properties/PropertyValueType.h"
#include "sdk/data/providers/IDataProvider.h"

namespace Helvanta::Data {

namespace Serialization {
class IDataSerializer;
}

class DataContainer;

// The view of a container that conflict handlers and other readers get.
class IReadonlyDataContainer {
public:
    virtual ~IReadonlyDataContainer() = default;
    virtual bool IsInitialized() const = 0;
    // Initialises for reading only.
    virtual void Initialize(ResultCallback callback) = 0;
    // The stored value, or the default and an error line when there is none; a value of another type is an error for
    // the caller.
    template <class T>
    T GetPropertyValue(const std::string& key, T defaultValue = {});
    // The same without a word when there is none, for a reader that walks keys which either side may lack.
    template <class T>
    std::optional<T> TryGetPropertyValue(const std::string& key);

protected:
    virtual PropertyDataPtr LoadForReading(const std::string& key) = 0;
};

// One side of each profile's conflict, as containers.
struct ConflictingDataContainers {
    std::shared_ptr<DataContainer> CurrentDataContainer;
    std::shared_ptr<DataContainer> AlternativeDataContainer;
};
using ConflictingContainersByProfile = std::map<std::string, ConflictingDataContainers>;

using PropertiesData = std::map<std::string, PropertyDataPtr>;
// Is offered the error of a failed read, and a continuation: true logs it and keeps a copy, false drops it.
using DeserializationExceptionHandler = std::function<void(const std::exception&, std::function<void(bool)>)>;

// A container's storage: a provider that keeps text, a formatter that lays it out, and a serializer that turns
// property records into text. The two kinds differ in how records become text: one per property, or all at once.
class DataContainer : public Object, public IReadonlyDataContainer {
    REFLECTED(DataContainer);

    DataContainer();
    ~DataContainer() override;

    bool IsInitialized() const override { return _provider && _provider->IsInitialized(); }
    bool IsAvailable() const { return _provider && _provider->IsAvailable(); }
    void Initialize(ResultCallback callback) override { Initialize(true, std::move(callback)); }
    void Initialize(bool readOnly, ResultCallback callback);
    void InitializeForUse(ResultCallback callback);
    void Deinitialize();

    // Creates the definition's provider and serializer. Throws through the error policy; when that returns, the
    // container is left without a provider.
    void SetupProvider(const std::string& uniqueDataIdentifier, const std::string& profileIdentifier,
                       const Configuration::DataContainerDefinition& definition);
    virtual void SetupProvider(std::shared_ptr<IDataProvider> provider, const std::string& formatterTypeName,
                               const std::string& dataSerializerTypeName);

    virtual bool TryLoadAll(PropertiesData& propertiesData, const DeserializationExceptionHandler& handler) = 0;
    virtual bool TryLoad(const std::string& key, PropertyDataPtr& propertyData) = 0;
    // A container that keeps the records copies the map only where it is not the one that it holds already.
    virtual void SaveAll(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                         ResultCallback callback) = 0;
    // The records that the controller holds, with the number of their gathering: a new one whenever they changed, and
    // never the same for two controllers. A container that kept them from the last save knows by it that they still
    // hold, without comparing them.
    virtual void SaveHeld(const PropertiesData& held, std::uint64_t gathering, bool forceSynchronousSerialization,
                          ResultCallback callback) {
        SaveAll(held, forceSynchronousSerialization, std::move(callback));
    }
    virtual void SaveProperties(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                                ResultCallback callback) = 0;
    virtual void SaveProperty(const PropertyDataPtr& propertyData, bool forceSynchronousSerialization,
                              std::function<void(const PropertyDataPtr&, const DataResult&)> callback) = 0;
    virtual void DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                ResultCallback callback) = 0;
    virtual void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                                  ResultCallback callback) = 0;
    virtual void DeleteAll(ResultCallback callback);

    void IsProfileEmpty(const std::string& profileIdentifier, std::function<void(bool, bool)> callback);
    void ClearProfileData(const std::string& profileIdentifier, ResultCallback callback);
    void CanSave(ResultCallback callback);

    const std::shared_ptr<IDataProvider>& Provider() const { return _provider; }
    const Configuration::DataContainerDefinition* ContainerDefinition() const { return _containerDefinition.get(); }
    bool serializeOnThread = false;

    // The container's own report of a provider's conflict, with both sides as containers.
    Event<ConflictingContainersByProfile, ConflictActions> DataConflict;
    // A container of this kind and layout over another provider, not initialised: one side of a conflict, say. Null
    // when it cannot be made.
    std::shared_ptr<DataContainer> CreateSibling(const std::shared_ptr<IDataProvider>& provider) const;

protected:
    // Containers are always shared; continuations that come later hold them weakly.
    std::shared_ptr<DataContainer> SharedSelf() { return std::static_pointer_cast<DataContainer>(shared_from_this()); }
    std::weak_ptr<DataContainer> WeakSelf() { return std::static_pointer_cast<DataContainer>(weak_from_this().lock()); }

    // Reports the text at once, or later from a worker when the container serializes there; `build` makes the value,
    // on that worker too, so it must capture copies only.
    void TrySerialize(std::function<Json()> build, bool forceSynchronousSerialization,
                      std::function<void(bool, std::string)> callback);
    // Whether a save that is not asked for at once is written out on a worker.
    bool SerializesOnWorker() const;
    // The serializer's writing out, for any thread; it keeps the serializer.
    std::function<std::string(const Json&)> SerializerForAnyThread() const;
    // False, silently, for empty text; false, with the error logged and the text kept, for text that cannot be read
    // (or as the handler decides).
    bool TryDeserialize(const std::string& serializedData, Json& result,
                        const DeserializationExceptionHandler& handler);
    void SignalSerializationError(const std::exception& error, const std::string& serializedData) const;
    PropertyDataPtr LoadForReading(const std::string& key) override;

    // Saves may overlap when one of them serializes on a worker, and an older picture must never land after a newer
    // one. Each save takes a number when it starts; Land hands its texts to the provider, unless a later save has
    // already done so, in which case this one reports what the later one reported.
    std::uint64_t BeginPush() { return ++_pushesBegun; }
    void Land(std::uint64_t number, const std::function<void(ResultCallback)>& push, ResultCallback callback);
    // Called first on the way down, while the provider still works, and before a clear.
    virtual void FinishPendingSaves() {}
    // What the container keeps of the stored records in memory, which a clear makes wrong.
    virtual void ForgetStoredRecords() {}

private:
    // `clear` empties the store, or puts another's records in the place of this one's. It supersedes every save asked
    // for before it: none of those lands after it to write its picture back, while those asked for after land.
    void Clear(const std::function<void(ResultCallback)>& clear, ResultCallback callback);
    void OnDataUpdateConflict(const ConflictingProvidersByProfile& providers, const ConflictActions& actions);

    std::unique_ptr<Configuration::DataContainerDefinition> _containerDefinition;
    std::shared_ptr<IDataProvider> _provider;
    std::shared_ptr<Serialization::IDataSerializer> _dataSerializer;
    std::string _dataSerializerTypeName;
    Subscription _conflictSubscription;
    std::uint64_t _pushesBegun = 0;
    std::uint64_t _lastLanded = 0;
    DataResult _lastLandedResult;
    std::vector<ResultCallback> _waitingForLanded;
};

template <class T>
T IReadonlyDataContainer::GetPropertyValue(const std::string& key, T defaultValue) {
    if (std::optional<T> value = TryGetPropertyValue<T>(key)) return *std::move(value);
    Log::Error("Property not found: " + key);
    return defaultValue;
}

template <class T>
std::optional<T> IReadonlyDataContainer::TryGetPropertyValue(const std::string& key) {
    const PropertyDataPtr loaded = LoadForReading(key);
    if (!loaded) return std::nullopt;
    if (loaded->IsUnresolved()) {
        const auto& stored = static_cast<const UnresolvedSmartProperty&>(*loaded->Property());
        if (stored.TypeName() != PropertyValueType::Of<T>().name) throw DataError("'" + key + "' holds another type");
        T value{};
        ReadJson(TypeOf<T>(), &value, stored.StoredValue(), {.enumsAsNumbers = true, .unknownIsError = false});
        return value;
    }
    const auto* typed = dynamic_cast<const SmartProperty<T>*>(loaded->Property().get());
    if (!typed) throw DataError("'" + key + "' holds a " + loaded->ValueType().name);
    return typed->Value();
}

}  // namespace Helvanta::Data
