/*
 * Keeps one record per key in a map and hands out its shared value holder. A typed or untyped
 * request goes through Request, which finds or creates the record, compares its container and tag
 * with those asked for, and turns a value still in stored form into the requested type. Loading
 * comes in through SetPropertyData, before or after the first request, and either order ends in
 * one record for the key. Records whose container changes are also put on a moved list, which
 * WasPropertyMovedToOrFromContainer reads. Placements is told whenever a key enters or leaves the
 * map.
 */
#include "sdk/data/properties/Properties.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "sdk/core/system/Exceptions.h"
#include "sdk/data/config/DataConfigNode.h"

namespace Helvanta::Data {

using namespace Configuration;

// Request calls the lambda only when the key has no record, so a default of the wrong type goes
// unnoticed for a key that exists. A null from it makes Request stop before anything is
// registered.
std::shared_ptr<ISmartProperty> Properties::GetProperty(const std::string& key, const PropertyValueType& valueType,
                                                        const ISmartProperty* defaultValue,
                                                        const std::string& dataContainerKey,
                                                        const std::string& propertyTag) {
    // A key that is registered already keeps its holder, whatever default this request brings.
    const auto makeHolder = [&]() -> std::shared_ptr<ISmartProperty> {
        std::shared_ptr<ISmartProperty> holder = valueType.create ? valueType.create() : nullptr;
        if (!holder) {
            Exceptions::Throw(
                std::runtime_error("Failed to create SmartProperty of type 'SmartProperty<" + valueType.name + ">'"));
            return nullptr;
        }
        // Without a default, the holder stays as the type's create function made it.
        if (!defaultValue) return holder;
        // The default is copied only into a holder of its own type; anything else is reported with
        // the text and type name of the given value, as far as they are known.
        if (valueType.isHolder(*defaultValue)) {
            valueType.copy(*holder, *defaultValue);
            return holder;
        }
        const PropertyValueType* given = PropertyValueType::OfHolder(*defaultValue);
        Exceptions::Throw(std::invalid_argument(
            Strings::Format("Cannot assign value '{0}' of type '{1}' to SmartProperty of type '{2}'",
                            given && given->text ? given->text(*defaultValue) : std::string("?"),
                            given ? given->name : "unknown", "SmartProperty<" + valueType.name + ">")));
        return nullptr;
    };
    // Made under the tag, but an untyped request does not check it.
    const PropertyDataPtr record = Request(key, valueType, makeHolder, dataContainerKey, propertyTag, false);
    return record ? record->Property() : nullptr;
}

// The configuration is consulted only for a key without a record; for an existing one the
// container asked for is compared as given. The record's holder is resolved last, so callers read
// Property() after this returns.
PropertyDataPtr Properties::Request(const std::string& key, const PropertyValueType& valueType,
                                    const std::function<std::shared_ptr<ISmartProperty>()>& makeHolder,
                                    const std::string& dataContainerKey, const std::string& propertyTag,
                                    bool checkTag) {
    std::string containerKey = dataContainerKey;
    PropertyDataPtr record = GetPropertyData(key);
    if (!record) {
        const auto [configuration, definition] = TryGetPropertyConfig(key);
        containerKey = GetDataContainerKeyFromPropertyConfig(key, dataContainerKey);
        // A new value counts as being in the newest format: with three converters defined it
        // starts at version 3, and without a definition at 0.
        const auto version = static_cast<std::uint32_t>(definition ? definition->converters.size() : 0);
        std::shared_ptr<ISmartProperty> holder = makeHolder();
        // Leaving here keeps the map free of a record without a holder.
        if (!holder) return nullptr;
        record = CreatePropertyData(key, std::move(holder), valueType, containerKey, propertyTag, version);
    }
    DetectPropertyContainerChange(*record, containerKey);
    if (checkTag) DetectPropertyTagChange(*record, propertyTag);
    Resolve(*record, valueType);
    return record;
}

// Does nothing for a record that already has a typed holder, so it can run on each request. When
// the type names differ the record stays unresolved, and a later request with the matching type
// can still read it.
void Properties::Resolve(PropertyData& record, const PropertyValueType& valueType) {
    if (!record.IsUnresolved()) return;
    // The cast relies on the check above: an unresolved record holds an UnresolvedSmartProperty.
    const auto& unresolved = static_cast<const UnresolvedSmartProperty&>(*record.Property());
    if (unresolved.TypeName() != valueType.name) return;
    std::shared_ptr<ISmartProperty> holder = valueType.create();
    // The value is read into a separate holder, so a failed read leaves the stored value in the
    // record untouched. Only DataError is handled; other exceptions reach the caller.
    try {
        valueType.read(*holder, unresolved.StoredValue());
    } catch (const DataError& error) {
        Log::ErrorFormat("The stored value of property '{0}' does not fit its type '{1}': {2}", record.Key(),
                         valueType.name, error.what());
        return;
    }
    record.SetProperty(std::move(holder), valueType);
}

// A container that defines the key wins over the requested one. For a key defined in "A" but
// requested from "B", the result is "A" with a warning; an empty request gets "A" silently.
std::string Properties::GetDataContainerKeyFromPropertyConfig(const std::string& key,
                                                              const std::string& requested) const {
    if (const auto [configuration, definition] = TryGetPropertyConfig(key); configuration) {
        if (!requested.empty() && requested != configuration->key) {
            Log::WarningFormat(
                "Trying to get property '{0}' from container '{1}', but it is configured in Data "
                "Config with container '{2}'. Container '{2}' will be used for this property.",
                key, requested, configuration->key);
        }
        return configuration->key;
    }
    // A key without a definition may live in any configured container, as long as that container
    // exists.
    for (const DataContainerConfiguration* container : GetAllDataContainers(_dataConfigNode)) {
        if (container->key == requested) return requested;
    }
    Log::ErrorFormat(
        "Attempting to GetProperty '{0}' from data container '{1}', but '{1}' is not valid data "
        "container. Property will not be saved.",
        key, requested);
    // The empty key does not stop the request: the record is still created and usable, but belongs
    // to no container.
    return {};
}

// Both pointers are set or both are null, so callers may test either one. If several containers
// define the key, the first in the list is taken.
std::pair<const DataContainerConfiguration*, const PropertyDefinition*> Properties::TryGetPropertyConfig(
    const std::string& key) const {
    for (const DataContainerConfiguration* container : GetAllDataContainers(_dataConfigNode)) {
        if (const PropertyDefinition* definition = container->FindPropertyDefinition(key))
            return {container, definition};
    }
    return {nullptr, nullptr};
}

// Request and GetTemporaryProperty call this only after finding no record for the key, so nothing
// is replaced in the map.
PropertyDataPtr Properties::CreatePropertyData(const std::string& key, std::shared_ptr<ISmartProperty> holder,
                                               const PropertyValueType& valueType, const std::string& dataContainer,
                                               const std::string& propertyTag, std::uint32_t version) {
    auto record = std::make_shared<PropertyData>(key, std::move(holder), valueType);
    Log::InfoFormat("Create Property data '{0}' with default value '{1}', Data Container '{2}', version '{3}'", key,
                    record->ValueText(), dataContainer, version);
    // Request and loading keys start out equal, so the check that follows in Request sees no move
    // for a new record.
    record->SetRequestDataContainerKey(dataContainer);
    record->SetLoadingDataContainerKey(dataContainer);
    record->SetRequestTag(propertyTag);
    record->SetLoadingTag(propertyTag);
    record->SetVersion(version);
    _propertyData.insert_or_assign(key, record);
    Placements::Changed();
    // Raised once the record is complete and in the map, so a handler can look it up by key. The
    // local pointer keeps it alive even if a handler removes it.
    PropertyCreated(*record);
    return record;
}

// An empty request key means that no container has been settled yet. Once one is set, a different
// container is only logged and the record stays where it is.
void Properties::DetectPropertyContainerChange(PropertyData& record, const std::string& dataContainerKey) {
    if (!record.RequestDataContainerKey().empty()) {
        if (record.CurrentDataContainerKey() != dataContainerKey) {
            Log::ErrorFormat(
                "You are trying to access property '{0}' from two different data containers: '{1}' and "
                "'{2}'. This is not supported. Call either GetProperty or GetTemporaryProperty for one "
                "property key.",
                record.Key(), record.CurrentDataContainerKey(), dataContainerKey);
        }
        return;
    }
    record.SetRequestDataContainerKey(dataContainerKey);
    // Reached by a record that was loaded before anyone asked for it. Loaded from "A" and first
    // requested from "B", it is listed as moved, while its loading key stays "A" so that the old
    // container can still be told.
    if (!record.LoadingDataContainerKey().empty() && record.LoadingDataContainerKey() != dataContainerKey) {
        Log::InfoFormat("Changing container for property '{0}' from '{1}' to '{2}' based on request change.",
                        record.Key(), record.LoadingDataContainerKey(), dataContainerKey);
        _movedProperties.push_back(record.shared_from_this());
    }
}

// The request tag is optional because the empty string is a valid tag: unset means not yet
// requested, while "" is a settled choice that a later "x" conflicts with. The first tag stays in
// either case.
void Properties::DetectPropertyTagChange(PropertyData& record, const std::string& propertyTag) {
    if (record.RequestTag()) {
        if (*record.RequestTag() != propertyTag) {
            Log::ErrorFormat(
                "You are trying to access property '{0}' with two different tags: '{1}' and '{2}'. This "
                "is not supported. Tag '{1}' will be used. If one of the tags is empty string, it means "
                "GetProperty was called without tag specified in one of the cases.",
                record.Key(), *record.RequestTag(), propertyTag);
        }
        return;
    }
    record.SetRequestTag(propertyTag);
    if (!record.LoadingTag().empty() && record.LoadingTag() != propertyTag) {
        Log::InfoFormat("Changing tag for property '{0}' from '{1}' to '{2}' based on request change.", record.Key(),
                        record.LoadingTag(), propertyTag);
    }
}

// The map is a new one, but the holders in it are shared with the records, so a change to a value
// is seen by everyone who has it.
std::map<std::string, std::shared_ptr<ISmartProperty>> Properties::GetProperties(
    const std::string& dataContainerKey) const {
    std::map<std::string, std::shared_ptr<ISmartProperty>> found;
    for (const auto& [key, record] : _propertyData) {
        if (record->CurrentDataContainerKey() == dataContainerKey) found.emplace(key, record->Property());
    }
    return found;
}

PropertyDataPtr Properties::GetPropertyData(const std::string& key) const {
    const auto found = _propertyData.find(key);
    return found == _propertyData.end() ? nullptr : found->second;
}

bool Properties::RemoveProperty(const std::string& key) {
    const auto found = _propertyData.find(key);
    if (found == _propertyData.end()) return false;
    // This copy keeps the record alive after the erase, for the moved list and the event below.
    // Holders already given out live on with their owners.
    const PropertyDataPtr record = found->second;
    _propertyData.erase(found);
    Placements::Changed();
    // A removed record must not stay listed as moved, or it would still count for its containers.
    std::erase(_movedProperties, record);
    PropertyRemoved(*record);
    return true;
}

const PropertyValueType* Properties::GetPropertyValueType(const std::string& key) const {
    const PropertyDataPtr record = GetPropertyData(key);
    return record ? &record->ValueType() : nullptr;
}

const std::type_info* Properties::GetPropertyType(const std::string& key) const {
    const PropertyDataPtr record = GetPropertyData(key);
    if (!record || !record->Property()) return nullptr;
    const ISmartProperty& holder = *record->Property();
    // Gives the dynamic type of the holder, so a value not yet resolved reports the type of its
    // placeholder holder, not that of the stored value.
    return &typeid(holder);
}

// An unknown key takes the loaded record itself, without raising PropertyCreated. Otherwise the
// registered record stays, since requesters may already share its holder.
void Properties::SetPropertyData(const PropertyDataPtr& loaded) {
    const PropertyDataPtr registered = GetPropertyData(loaded->Key());
    if (!registered) {
        _propertyData.emplace(loaded->Key(), loaded);
        Placements::Changed();
        return;
    }
    if (registered->IsUnresolved() && !loaded->IsUnresolved()) {
        // The copy in this condition does the work: when it succeeds the condition is false and no
        // branch below applies, and when it fails the types differ and the error is logged.
        registered->SetProperty(loaded->Property(), loaded->ValueType());
    } else if (!loaded->IsUnresolved() && !registered->ValueType().copy(*registered->Property(), *loaded->Property())) {
        // The requester's holder has another type: its value stays, and the stored one is not taken.
        Log::ErrorFormat("The stored value of property '{0}' is a '{1}', but it is used as a '{2}'; it is not loaded.",
                         loaded->Key(), loaded->ValueType().name, registered->ValueType().name);
    } else if (loaded->IsUnresolved()) {
        // The registered type tells how to read the stored value. If it cannot be read as that
        // type, the registered value stays as it is.
        Resolve(*loaded, registered->ValueType());
        if (!loaded->IsUnresolved()) registered->ValueType().copy(*registered->Property(), *loaded->Property());
    }
    // Noted even when the value was not taken, since the key is stored in that container all the
    // same.
    registered->SetLoadingDataContainerKey(loaded->LoadingDataContainerKey());
}

// Only the request key changes; the loading key still names the container the record came from.
void Properties::MoveProperties(const std::string& sourceDataContainerKey,
                                const std::string& destinationDataContainerKey) {
    for (const auto& [key, record] : _propertyData) {
        if (record->CurrentDataContainerKey() != sourceDataContainerKey) continue;
        record->SetRequestDataContainerKey(destinationDataContainerKey);
        // A record moved twice before the list is emptied appears in it once.
        if (!(std::ranges::find(_movedProperties, record) != std::ranges::end(_movedProperties)))
            _movedProperties.push_back(record);
    }
}

// Checks both ends of a move, and only for records still in the list, which callers can change
// through MovedProperties.
bool Properties::WasPropertyMovedToOrFromContainer(const std::string& dataContainerKey) const {
    return std::ranges::any_of(_movedProperties, [&](const PropertyDataPtr& record) {
        return record->CurrentDataContainerKey() == dataContainerKey ||
               record->LoadingDataContainerKey() == dataContainerKey;
    });
}

std::string Properties::GetDefaultDataContainerKey() const {
    return _dataConfigNode ? _dataConfigNode->defaultDataContainerKey : std::string();
}

}  // namespace Helvanta::Data
