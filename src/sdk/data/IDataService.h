/*
 * Defines what the rest of the SDK may ask of stored state. Typed property access is written as
 * templates here, which cannot be virtual, so it goes through the one protected virtual,
 * Registry(). Deleting and saving work the other way round: a virtual method takes every choice,
 * and short inline forms fill in the immediate flag and the callback before calling it. An
 * implementation therefore supplies only the full forms and the registry. Callers that want just a
 * yes or no have their callback wrapped by Adapt.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/services/CoreService.h"
#include "sdk/data/DataOperationResult.h"
#include "sdk/data/Profiles.h"
#include "sdk/data/properties/Properties.h"

namespace Helvanta::Data {

// Declared only, since the signatures below use them inside shared pointers and need no more. Code
// that looks into a conflict or a container has to include the header that defines it.
class DataConflict;
class DataConflictResolutionStatus;
class IReadonlyDataContainer;

// The one way to the SDK's stored, reactive state: ask for a property by key, change it, and the data layer saves it
// in its container. Reached as Core::Data(). Every operation reports once, through the callback when one is given;
// saving, deleting and container work are refused until the service has started.
class IDataService : public virtual ICoreService {
public:
    // Containers.
    virtual const Event<std::string>& WillInitializeContainer() const = 0;
    virtual const Event<std::string>& ContainerInitializationSucceeded() const = 0;
    virtual const Event<std::string>& ContainerInitializationFailed() const = 0;
    virtual const Event<std::string>& DataFormatError() const = 0;
    // Saving.
    virtual const Event<std::string>& WillSaveContainer() const = 0;
    virtual const Event<std::string>& SavingContainerSucceeded() const = 0;
    virtual const Event<std::string>& SavingContainerFailed() const = 0;
    // Hands over the DataResult too, for a listener that needs more than the fact that saving
    // succeeded or failed.
    virtual const Event<std::string, DataResult>& SavingContainerFinished() const = 0;
    virtual const Event<std::string>& WillSaveProperty() const = 0;
    virtual const Event<std::string>& SavingPropertySucceeded() const = 0;
    virtual const Event<std::string>& SavingPropertyFailed() const = 0;
    virtual const Event<std::string, DataResult>& SavingPropertyFinished() const = 0;
    virtual const Event<std::string>& DataSaveError() const = 0;
    // The registry.
    virtual const Event<std::string>& PropertyCreated() const = 0;
    virtual const Event<std::string>& PropertyRemoved() const = 0;
    virtual const Event<std::string>& PropertyDeleted() const = 0;
    // Conflicts.
    virtual const Event<std::shared_ptr<DataConflict>>& DataConflict() const = 0;
    virtual const Event<std::shared_ptr<DataConflictResolutionStatus>>& DataConflictResolutionFinished() const = 0;
    // The older form of the conflict: one call per container, with both sides of the current profile and the two
    // choices. Projects with several profiles get only DataConflict.
    virtual const Event<std::string, std::shared_ptr<IReadonlyDataContainer>, std::shared_ptr<IReadonlyDataContainer>,
                        std::function<void()>, std::function<void()>>&
    DataConflictLegacy() const = 0;

    virtual std::string CurrentProfileKey() const = 0;
    // GetProperty asks for this key whenever its caller names no container.
    virtual std::string DefaultContainerKey() const = 0;
    virtual std::string DefaultLocalContainerKey() const = 0;
    virtual std::string DefaultCloudContainerKey() const = 0;
    virtual std::string InternalContainerKey() const = 0;
    virtual bool IsResolvingConflict() const = 0;
    // Also while the conflict is on its way to the game.
    virtual bool IsConflictOpen() const = 0;

    virtual bool IsContainerInitialized(const std::string& containerKey) const = 0;
    virtual bool IsContainerInitializing(const std::string& containerKey) const = 0;
    virtual void InitializeDataContainer(const std::string& containerKey, ResultCallback callback = {}) = 0;
    virtual void DeinitializeDataContainer(const std::string& containerKey, SuccessCallback callback = {}) = 0;

    // The stored property of the key, made on first request: in the container that the configuration names for it,
    // else in the one named here, else in the default one.
    template <class T>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, T defaultValue = {},
                                                  std::string dataContainerKey = {},
                                                  const std::string& propertyTag = "") {
        // The key is taken by value so that it can be replaced here. GetProperty<int>("coins", 0)
        // goes on with the default container's key, GetProperty<int>("coins", 0, "Local") with
        // "Local". Name T for text: GetProperty("name", "x") would deduce const char* from the
        // literal, not std::string.
        if (dataContainerKey.empty()) dataContainerKey = DefaultContainerKey();
        return Registry().GetProperty<T>(key, std::move(defaultValue), dataContainerKey, propertyTag);
    }
    // Takes no container key, so the registry is told of no container to keep the value in.
    template <class T>
    std::shared_ptr<SmartProperty<T>> GetTemporaryProperty(const std::string& key, T defaultValue = {}) {
        return Registry().GetTemporaryProperty<T>(key, std::move(defaultValue));
    }
    // Goes through GetProperty, so an unregistered key is registered first, with T{} as its
    // default, and set afterwards: SetPropertyValue<int>("coins", 5, "Local") asks for a property
    // with default 0 and then sets it to 5. When GetProperty returns null, nothing is set and the
    // caller is not told.
    template <class T>
    void SetPropertyValue(const std::string& key, T value, const std::string& dataContainerKey) {
        if (const auto property = GetProperty<T>(key, T{}, dataContainerKey)) property->SetValue(std::move(value));
    }
    // Passes the key on as given. An empty one is not replaced by the default container here, as
    // it is in GetProperty.
    std::map<std::string, std::shared_ptr<ISmartProperty>> GetProperties(const std::string& dataContainerKey) {
        return Registry().GetProperties(dataContainerKey);
    }
    // Goes straight to the registry, with no immediate flag and no callback, whereas
    // DeleteProperty leaves the work to the implementation.
    bool RemoveProperty(const std::string& key) { return Registry().RemoveProperty(key); }
    bool ContainsPropertyKey(const std::string& key) { return Registry().ContainsPropertyKey(key); }
    const PropertyValueType* GetPropertyValueType(const std::string& key) {
        return Registry().GetPropertyValueType(key);
    }
    // The kind of the holder, such as SmartProperty<int>; null when the key is not registered.
    const std::type_info* GetPropertyType(const std::string& key) { return Registry().GetPropertyType(key); }

    // All deleting forms below that take a callback end in this pair. The flag is true only for
    // those whose name ends in Immediately.
    virtual void DeleteProperty(const std::string& key, bool isImmediate, ResultCallback callback) = 0;
    virtual void DeleteProperties(const std::vector<std::string>& keys, bool isImmediate, ResultCallback callback) = 0;
    // Chosen when no callback is given, because the virtual form has no default arguments. Giving
    // it some as well would make DeleteProperty(key) ambiguous.
    void DeleteProperty(const std::string& key, SuccessCallback callback = {}) {
        DeleteProperty(key, false, Adapt(std::move(callback)));
    }
    void DeleteProperties(const std::vector<std::string>& keys, SuccessCallback callback = {}) {
        DeleteProperties(keys, false, Adapt(std::move(callback)));
    }
    // The parameter type of the caller's function picks between this overload and the next: one
    // taking a bool lands here, one taking a DataResult there. A bare {} fits both and does not
    // compile, so a caller without a callback uses DeleteProperty(key).
    void DeletePropertyAndSave(const std::string& key, SuccessCallback callback) {
        DeleteProperty(key, false, Adapt(std::move(callback)));
    }
    void DeletePropertyAndSave(const std::string& key, ResultCallback callback) {
        DeleteProperty(key, false, std::move(callback));
    }
    void DeletePropertyAndSaveImmediately(const std::string& key, ResultCallback callback) {
        DeleteProperty(key, true, std::move(callback));
    }
    void DeletePropertiesAndSave(const std::vector<std::string>& keys, ResultCallback callback) {
        DeleteProperties(keys, false, std::move(callback));
    }
    void DeletePropertiesAndSaveImmediately(const std::vector<std::string>& keys, ResultCallback callback) {
        DeleteProperties(keys, true, std::move(callback));
    }
    // Drops the answer of RemoveProperty, so the caller does not learn whether the key was
    // registered.
    void DeletePropertyWithoutSave(const std::string& key) { RemoveProperty(key); }
    void DeletePropertiesWithoutSave(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) RemoveProperty(key);
    }

    virtual bool IsContainerAvailable(const std::string& containerKey) const = 0;
    // The text is used as a container key, so the answer is the same as that of
    // IsContainerAvailable.
    bool IsPersistanceSupported(const std::string& persistence) const { return IsContainerAvailable(persistence); }
    virtual bool HasContainer(const std::string& containerKey) const = 0;
    virtual void CanSave(const std::string& containerKey, KeyResultCallback callback) = 0;

    virtual void SaveAll(bool isImmediate, ResultCallback callback) = 0;
    virtual void Save(const std::string& containerKey, bool isImmediate, KeyResultCallback callback) = 0;
    virtual void SaveProperty(const std::string& propertyKey, bool isImmediate, KeyResultCallback callback) = 0;
    // The short forms differ from the virtual ones by leaving out the flag: SaveAll() passes
    // false, SaveAllImmediately() passes true. A class that overrides SaveAll hides this form
    // unless it adds a using declaration, as DataService does.
    void SaveAll(ResultCallback callback = {}) { SaveAll(false, std::move(callback)); }
    void SaveAllImmediately(ResultCallback callback = {}) { SaveAll(true, std::move(callback)); }
    void Save(const std::string& containerKey, KeyResultCallback callback = {}) {
        Save(containerKey, false, std::move(callback));
    }
    void SaveImmediately(const std::string& containerKey, KeyResultCallback callback = {}) {
        Save(containerKey, true, std::move(callback));
    }
    void SaveProperty(const std::string& propertyKey, KeyResultCallback callback = {}) {
        SaveProperty(propertyKey, false, std::move(callback));
    }
    void SavePropertyImmediately(const std::string& propertyKey, KeyResultCallback callback = {}) {
        SaveProperty(propertyKey, true, std::move(callback));
    }
    virtual void MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                                SuccessCallback callback) = 0;

    // Takes no callback, unlike the other profile operations, so the caller gets no direct word of
    // how the switch went.
    virtual void SwitchProfile(const std::string& profileKey) = 0;
    virtual void GetProfileState(const std::string& profileKey, std::function<void(bool, ProfileState)> callback) = 0;
    virtual void GetProfilesStates(std::function<void(bool, std::vector<ProfileState>)> callback) = 0;
    virtual void ClearProfileData(const std::string& profileKey, ResultCallback callback) = 0;
    virtual std::vector<std::string> GetProfilesKeys() const = 0;
    // Null for a key that no profile has, so check before use. GetProfiles returns the profiles by
    // value instead.
    virtual const IProfile* GetProfile(const std::string& profileKey) const = 0;
    virtual std::vector<IProfile> GetProfiles() const = 0;

    virtual void ClearAll(ResultCallback callback = {}) = 0;
    virtual void Clear(const std::string& containerKey, ResultCallback callback = {}) = 0;
    // Clears, then restarts the whole core; the callback hears how the clearing went.
    virtual void ClearAllAndReinitialize(SuccessCallback callback = {}) = 0;
    virtual void ClearAndReinitialize(const std::string& containerKey, SuccessCallback callback = {}) = 0;
    // Takes the same path as the call above, with an empty callback, so the result of the clearing
    // goes unheard.
    void ClearAllAndQuit() { ClearAllAndReinitialize(); }
    void ClearAndQuit(const std::string& containerKey) { ClearAndReinitialize(containerKey); }
    virtual bool IsDataFormatCorrect(const std::string& containerKey) const = 0;

protected:
    // The only way from the templates above to the stored properties. It returns a reference, so
    // an implementation needs to have its registry ready whenever a property may be asked for.
    virtual Properties& Registry() = 0;
    static ResultCallback Adapt(SuccessCallback callback) {
        // An empty callback stays empty, so the implementation can still see that nobody is
        // listening. Wrapped, it would look like a real callback and fail when called.
        if (!callback) return {};
        // The result is dereferenced here, so an implementation must report with a real
        // DataResult, for success as well, and never with null.
        return [callback = std::move(callback)](const DataResult& result) { callback(result->IsSuccess()); };
    }
};

}  // namespace Helvanta::Data
