#include "sdk/core/json/JsonSerializer.h"

#include <fmt/format.h>

#include "engine/core/DateTime.h"
#include "engine/core/reflection/Describe.h"
#include "sdk/core/json/JsonParser.h"
#include "sdk/core/json/JsonUtility.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta {
namespace {

using Utility::ReflectionUtility::InterfaceOf;
using Utility::ReflectionUtility::QualifiedName;

constexpr int MaxDepth = 128;

std::string Quoted(std::string_view text) { return JsonUtility::Enquote(JsonUtility::Escape(text)); }

std::string Enclosed(char open, const std::vector<std::string>& items, char close) {
    return open + Strings::Join(",", items) + close;
}

std::string ScalarText(const ScalarType& type, const void* value) {
    if (&type == &TypeOf<float>()) return NumberFormat::Format(*static_cast<const float*>(value));
    if (&type == &TypeOf<DateTime>()) return static_cast<const DateTime*>(value)->ToString("s");
    const Scalar scalar = type.get(value);
    const double* real = std::get_if<double>(&scalar);
    return real ? NumberFormat::Format(*real) : ScalarToText(scalar);
}

// Generic data wraps a single value as {type, value}; in a document the value stands by itself.
void UnwrapInto(PropertyTree& parent, const std::string& key, const PropertyTree& data) {
    if (const auto value = data.GetProperty(InstanceValueKey)) {
        parent.AddProperty(key, value);
        return;
    }
    const auto plain = parent.AddPropertyTree(key, std::make_shared<PropertyTree>());
    plain->HasSequentialLayout = data.HasSequentialLayout;
    for (const auto& [name, leaf, child] : data.Entries()) {
        if (child) UnwrapInto(*plain, name, *child);
        if (leaf) plain->AddProperty(name, leaf);
    }
}

// Where in the document a value stands. It is passed down by value.
class ValueWriter {
public:
    ValueWriter(const IGenericDataProvider* provider, unsigned skippedFlags, unsigned flags = 0)
        : _provider(provider), _skippedFlags(skippedFlags), _flags(flags) {}

    std::string Write(const Type& type, const void* value) const {
        if (_depth > MaxDepth) throw DataError("the value is nested too deeply, or contains itself");
        if (_provider && (_flags & GenericObject)) return WriteGenericData();
        if (const auto* scalar = type.As<ScalarType>()) return WriteScalar(*scalar, value);
        if (const auto* enumeration = type.As<EnumType>()) return WriteEnum(*enumeration, value);
        if (const auto* record = type.As<ClassType>()) return WriteClass(*record, value);
        if (const auto* list = type.As<ListType>()) return WriteList(*list, value);
        if (const auto* map = type.As<MapType>()) return WriteMap(*map, value);
        if (const auto* pointer = type.As<PointerType>()) return WritePointer(*pointer, value);

        std::string json = "null";
        if (const auto* wrapper = type.As<WrapperType>()) {
            wrapper->read(value, [&](const void* inner) { json = Write(wrapper->inner(), inner); });
        } else {
            Log::ErrorFormat("Unable to parse object {0} of type {1} with key {2}", json, type.Name(), _currentPath);
        }
        return json;
    }

private:
    ValueWriter GoDeeper(std::string_view name, unsigned flags) const {
        ValueWriter deeper = *this;
        deeper._currentPath += fmt::format("{}{}", _currentPath.empty() ? "" : "/", name);
        deeper._flags = flags;
        ++deeper._depth;
        return deeper;
    }

    std::string WriteScalar(const ScalarType& type, const void* value) const {
        const Scalar scalar = type.get(value);
        if (std::holds_alternative<std::monostate>(scalar)) return "null";
        const std::string text = ScalarText(type, value);
        // NaN and the infinities are no JSON numbers, so they are quoted too.
        const bool bare = !std::holds_alternative<std::string>(scalar) && !(_flags & SerializeToJsonAsString) &&
                          JsonProperty::TypeOfBareText(text) != JsonObjectType::String;
        return bare ? text : Quoted(text);
    }

    std::string WriteEnum(const EnumType& type, const void* value) const {
        return _flags & SerializeToJsonAsString ? Quoted(type.NameOf(type.get(value)))
                                                : std::to_string(type.get(value));
    }

    std::string WriteClass(const ClassType& type, const void* value) const {
        if (type.Info() == typeid(PropertyTree))
            return JsonParser::GetJsonFromPropertyTree(*static_cast<const PropertyTree*>(value));
        if (const auto* custom = InterfaceOf<ICustomJsonSerialization>(type, value)) {
            const auto tree = custom->Serialize();
            return tree ? JsonParser::GetJsonFromPropertyTree(*tree) : "null";
        }

        std::vector<std::string> members;
        if ((_flags & (EncodeInstanceTypeToJson | GenericObject)) || type.Is<IEncodesInstanceType>())
            members.push_back(Quoted(InstanceTypeKey) + ':' + Quoted(QualifiedName(type)));
        for (const Field* field : JsonSerializer::GetSerializableFields(type, _skippedFlags)) {
            field->Read(value, [&](const void* member) {
                members.push_back(Quoted(field->savedName.empty() ? field->name : field->savedName) + ':' +
                                  GoDeeper(field->name, field->flags).Write(field->type(), member));
            });
        }
        return Enclosed('{', members, '}');
    }

    std::string WriteList(const ListType& type, const void* value) const {
        std::vector<std::string> elements;
        type.forEach(value, [&](const void* element) {
            elements.push_back(GoDeeper(std::to_string(elements.size()), _flags).Write(type.element(), element));
        });
        return Enclosed('[', elements, ']');
    }

    std::string WriteMap(const MapType& type, const void* value) const {
        const auto* scalarKey = type.key().As<ScalarType>();
        const auto* enumKey = type.key().As<EnumType>();
        if (!scalarKey && !enumKey) {
            Log::ErrorFormat("Type {0} can't be used as a key in serialized dictionary!", type.key().Name());
            return "null";
        }
        std::vector<std::string> entries;
        type.forEach(value, [&](const void* key, const void* entry) {
            const std::string name = scalarKey ? ScalarText(*scalarKey, key) : enumKey->NameOf(enumKey->get(key));
            entries.push_back(Quoted(name) + ':' + GoDeeper(name, 0).Write(type.value(), entry));
        });
        return Enclosed('{', entries, '}');
    }

    std::string WritePointer(const PointerType& type, const void* value) const {
        const PointerType::Target target = type.get(value);
        if (!target.address) return _provider ? WriteGenericData() : "null";

        ValueWriter writer = *this;
        const auto* declared = type.declared ? type.declared().As<ClassType>() : nullptr;
        if (type.declaredInfo && (!declared || !declared->CanCreate())) writer._flags |= EncodeInstanceTypeToJson;
        return writer.Write(*target.type, target.address);
    }

    std::string WriteGenericData() const {
        const auto data = _provider->GetGenericData(_currentPath);
        if (!data) {
            if (_flags & GenericObject) Log::ErrorFormat("Could not serialize generic data of the {0}", _currentPath);
            return "null";
        }
        PropertyTree array;
        array.HasSequentialLayout = true;
        UnwrapInto(array, "0", *data);
        const std::string json = JsonParser::GetJsonFromPropertyTree(array);
        return json.substr(1, json.size() - 2);
    }

    const IGenericDataProvider* _provider;
    unsigned _skippedFlags;
    unsigned _flags;
    std::string _currentPath;
    int _depth = 0;
};

void StoreGenericValue(PropertyTree& data, const Type& type, const void* value) {
    const auto array =
        JsonParser::ParseJsonToPropertyTree('[' + ValueWriter(nullptr, 0, GenericObject).Write(type, value) + ']');
    if (const auto structure = array->FindPropertyTree("0")) {
        data = *structure;
    } else {
        data = PropertyTree();
        data.AddProperty(InstanceTypeKey, type.Name());
        data.AddProperty(InstanceValueKey, array->GetProperty("0"));
    }
}

// A class lists its bases' fields before its own, so each base is a run at the front.
void CollectDerivedFirst(const ClassType& type, std::span<const Field> fields, std::vector<const Field*>& ordered) {
    std::size_t inherited = 0;
    for (const ClassType* base : type.bases) inherited += base->fields.size();
    for (const Field& field : fields.subspan(inherited)) ordered.push_back(&field);
    for (const ClassType* base : type.bases) {
        CollectDerivedFirst(*base, fields.first(base->fields.size()), ordered);
        fields = fields.subspan(base->fields.size());
    }
}

}  // namespace

std::string JsonSerializer::Serialize(const Type& type, const void* value, unsigned skippedFlags) {
    const auto* record = type.As<ClassType>();
    return ValueWriter(record ? InterfaceOf<IGenericDataProvider>(*record, value) : nullptr, skippedFlags)
        .Write(type, value);
}

std::vector<const Field*> JsonSerializer::GetSerializableFields(const ClassType& type, unsigned skippedFlags) {
    std::vector<const Field*> fields;
    CollectDerivedFirst(type, type.Fields(), fields);
    const unsigned dropped = skippedFlags | DontSerializeToJson | Field::CopyOnly;
    std::erase_if(fields, [dropped](const Field* field) { return field->flags & dropped; });
    return fields;
}

void JsonSerializer::FillGenericDataForObject(IGenericDataProvider& provider, const Object& object) {
    for (const Field* field : GetSerializableFields(object.GetType())) {
        if (!(field->flags & GenericObject)) continue;
        const auto data = provider.GetOrCreateGenericData(field->name);
        if (data)
            field->Read(TargetOf(&object).address,
                        [&](const void* value) { StoreGenericValue(*data, field->type(), value); });
    }
    provider.MarkDirty();
}

std::shared_ptr<PropertyTree> ConvertLegacyGenericDataToContainer(const std::vector<LegacyGenericDataNode>& nodes) {
    auto container = std::make_shared<PropertyTree>();
    for (const LegacyGenericDataNode& node : nodes) {
        const auto data = container->GetOrAddPropertyTree(node.path);
        if (data && !node.type.empty()) data->AddOrUpdateProperty(InstanceTypeKey, node.type);
        if (data && !node.value.empty()) data->AddOrUpdateProperty(InstanceValueKey, node.value);
    }
    return container;
}

}  // namespace Helvanta
