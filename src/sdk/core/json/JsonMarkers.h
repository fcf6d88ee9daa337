#pragma once

#include <memory>
#include <string_view>

// How a class steers the SDK's serializer. Every described field is serialized, under its Saved("alias") if it has one.
namespace Helvanta {

class PropertyTree;

// Flags for a field: type.Field("id", &Order::id, SerializeToJsonAsString). They lie above the engine's own.
enum JsonMarker : unsigned {
    DontSerializeToJson = 1 << 8,
    // The value is quoted; an enum is written by name.
    SerializeToJsonAsString = 1 << 9,
    // The object carries its class in InstanceTypeKey, as one held through an abstract type always does.
    EncodeInstanceTypeToJson = 1 << 10,
    // The value is kept in the generic data of the IGenericDataProvider being written.
    GenericObject = 1 << 11,
};

inline constexpr std::string_view InstanceTypeKey = "core_InstanceType";
inline constexpr std::string_view InstanceValueKey = "core_InstanceValue";

// A base for a class that always carries its type tag.
struct IEncodesInstanceType {};

// An Object that writes and reads itself.
class ICustomJsonSerialization {
public:
    virtual ~ICustomJsonSerialization() = default;
    virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
    virtual void Deserialize(const PropertyTree& tree) = 0;
};

// An Object that keeps free-form data beside its fields, under the fields' paths.
class IGenericDataProvider {
public:
    virtual ~IGenericDataProvider() = default;
    virtual PropertyTree& GenericData() const = 0;
    virtual void MarkDirty() = 0;
    virtual void UpdateIfDirty() = 0;

    std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) const;
    std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path);
};

// An Object that may refuse to be updated in place.
class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;
    virtual bool WantsExternalUpdates() const = 0;
};

// An Object that is told after it was updated in place.
class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;
    virtual void NotifyUpdatedExternally() = 0;
};

}  // namespace Helvanta
