#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/log/Log.h"
#include "sdk/data/properties/PropertyData.h"
#include "sdk/data/properties/PropertyValueType.h"

namespace Helvanta::Data {

namespace Configuration {
class DataConfigNode;
struct DataContainerConfiguration;
struct PropertyDefinition;
}  // namespace Configuration

// The registry of stored properties: one shared record per key, so that everyone who asks for a key holds the same
// value. A property's container and tag are decided by its first request; a moved property waits for the next save.
class Properties {
public:
    static constexpr const char* DefaultPropertyTag = "";

    void Initialize(Configuration::DataConfigNode* node) { _dataConfigNode = node; }

    template <class T>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key) {
        return GetProperty<T>(key, T{}, GetDefaultDataContainerKey(), DefaultPropertyTag);
    }
    template <class T>
    std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, T defaultValue,
                                                  const std::string& dataContainerKey,
                                                  const std::string& propertyTag = DefaultPropertyTag);
    // Untyped: the holder comes back whatever type it has. Null when it cannot be made.
    std::shared_ptr<ISmartProperty> GetProperty(const std::string& key, const PropertyValueType& valueType,
                                                const ISmartProperty* defaultValue, const std::string& dataContainerKey,
                                                const std::string& propertyTag = DefaultPropertyTag);
    // A property that belongs to no container, and is therefore never saved.
    template <class T>
    std::shared_ptr<SmartProperty<T>> GetTemporaryProperty(const std::string& key, T defaultValue = {});

    std::map<std::string, std::shared_ptr<ISmartProperty>> GetProperties(const std::string& dataContainerKey) const;
    PropertyDataPtr GetPropertyData(const std::string& key) const;
    const std::map<std::string, PropertyDataPtr>& AllPropertyData() const { return _propertyData; }
    bool RemoveProperty(const std::string& key);
    bool ContainsPropertyKey(const std::string& key) const { return _propertyData.contains(key); }
    // The value type's stored name ("int", "string"), or null when the key is not registered.
    const PropertyValueType* GetPropertyValueType(const std::string& key) const;
    const std::type_info* GetPropertyType(const std::string& key) const;

    // For loading: takes the record, or copies its value into the one a requester made first.
    void SetPropertyData(const PropertyDataPtr& loaded);
    void MoveProperties(const std::string& sourceDataContainerKey, const std::string& destinationDataContainerKey);
    bool WasPropertyMovedToOrFromContainer(const std::string& dataContainerKey) const;
    std::vector<PropertyDataPtr>& MovedProperties() { return _movedProperties; }

    // The container configuration whose definitions name the key, with the definition; null for both when none does.
    std::pair<const Configuration::DataContainerConfiguration*, const Configuration::PropertyDefinition*>
    TryGetPropertyConfig(const std::string& key) const;
    std::string GetDefaultDataContainerKey() const;

    Event<PropertyData&> PropertyCreated;
    Event<PropertyData&> PropertyRemoved;

private:
    PropertyDataPtr CreatePropertyData(const std::string& key, std::shared_ptr<ISmartProperty> holder,
                                       const PropertyValueType& valueType, const std::string& dataContainer,
                                       const std::string& propertyTag, std::uint32_t version);
    // Finds or makes the record of a request, and settles its container and tag. Null after a failed creation.
    PropertyDataPtr Request(const std::string& key, const PropertyValueType& valueType,
                            const std::function<std::shared_ptr<ISmartProperty>()>& makeHolder,
                            const std::string& dataContainerKey, const std::string& propertyTag, bool checkTag);
    std::string GetDataContainerKeyFromPropertyConfig(const std::string& key, const std::string& requested) const;
    void DetectPropertyContainerChange(PropertyData& record, const std::string& dataContainerKey);
    void DetectPropertyTagChange(PropertyData& record, const std::string& propertyTag);
    // A value stored under a type nobody had asked for becomes a holder of the type now asked for.
    static void Resolve(PropertyData& record, const PropertyValueType& valueType);

    Configuration::DataConfigNode* _dataConfigNode = nullptr;
    std::map<std::string, PropertyDataPtr> _propertyData;
    std::vector<PropertyDataPtr> _movedProperties;
};

template <class T>
std::shared_ptr<SmartProperty<T>> Properties::GetProperty(const std::string& key, T defaultValue,
                                                          const std::string& dataContainerKey,
                                                          const std::string& propertyTag) {
    const PropertyValueType& valueType = PropertyValueType::Of<T>();
    const PropertyDataPtr record = Request(
        key, valueType, [&] { return std::make_shared<SmartProperty<T>>(std::move(defaultValue)); }, dataContainerKey,
        propertyTag, true);
    if (!record) return nullptr;
    if (auto typed = std::dynamic_pointer_cast<SmartProperty<T>>(record->Property())) return typed;
    Log::ErrorFormat("Property with Key '{0}' was already created with different type '{1}'.", key,
                     "SmartProperty<" + record->ValueType().name + ">");
    return nullptr;
}

template <class T>
std::shared_ptr<SmartProperty<T>> Properties::GetTemporaryProperty(const std::string& key, T defaultValue) {
    const PropertyValueType& valueType = PropertyValueType::Of<T>();
    if (!ContainsPropertyKey(key))
        CreatePropertyData(key, std::make_shared<SmartProperty<T>>(std::move(defaultValue)), valueType, "", "", 0);
    const PropertyDataPtr record = GetPropertyData(key);
    Resolve(*record, valueType);
    if (auto typed = std::dynamic_pointer_cast<SmartProperty<T>>(record->Property())) return typed;
    Log::ErrorFormat("Property with Key '{0}' was already created with different type '{1}'.", key,
                     "SmartProperty<" + record->ValueType().name + ">");
    return nullptr;
}

}  // namespace Helvanta::Data
