/*
 * Builds a schema from reflection descriptions and converts it to JSON. Describe walks from the
 * requested classes through their fields, files types in _schema.types under the id from TypeId
 * and returns the id by which others refer to them. An id that is already filed ends the walk
 * there, so shared types appear once and recursive ones come to an end. Fields are kept apart in
 * _schema.fields, and a type lists just their paths.
 */
#include "sdk/core/json/JsonSchemaGenerator.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflection/Type.h"
#include "sdk/core/log/Log.h"
#include "sdk/core/system/ReflectionUtility.h"

namespace Helvanta::Serialization::Json {

using namespace JsonSchema;
namespace Reflection = Utility::ReflectionUtility;

namespace {

const char* ScalarKind(const std::string& name) {
    for (const char* integer : {"byte", "sbyte", "short", "ushort", "int", "uint", "long", "ulong"}) {
        if (name == integer) return SchemaTypes::Integer;
    }
    if (name == "float" || name == "double" || name == "decimal") return SchemaTypes::Decimal;
    if (name == "bool") return SchemaTypes::Boolean;
    // A scalar whose name isn't listed above is shown as a string.
    return SchemaTypes::String;
}

::Json AttributeValue(const JsonAttribute& attribute) {
    return std::visit(
        [](const auto& a) -> ::Json {
            using A = std::decay_t<decltype(a)>;
            // The first branch whose member exists decides, at compile time.
            // JsonDisplayFidelityAttribute has a Value too, so its branch must precede the general
            // one to write the level as a number. Annotations without data, such as
            // JsonUniqueItemsAttribute, become true.
            if constexpr (requires { a.Title; })
                return a.Title;
            else if constexpr (requires { a.Description; })
                return a.Description;
            else if constexpr (requires { a.Pattern; })
                return a.Pattern;
            else if constexpr (requires { a.MinLength; })
                return a.MinLength;
            else if constexpr (requires { a.MaxLength; })
                return a.MaxLength;
            else if constexpr (std::is_same_v<A, JsonDisplayFidelityAttribute>)
                return static_cast<int>(a.Value);
            else if constexpr (requires { a.Value; })
                return a.Value;
            else
                return true;
        },
        attribute);
}

}  // namespace

// Wrappers and pointers leave no trace in the id: a list of pointers to a class Node is
// "List<Node>", just like a list of Node values. Describe must resolve types the same way, or its
// lookup by id would miss them.
std::string JsonSchemaGenerator::TypeId(const Type& type) {
    switch (type.GetKind()) {
        case Type::Kind::List: return "List<" + TypeId(type.As<ListType>()->element()) + ">";
        case Type::Kind::Wrapper: return TypeId(type.As<WrapperType>()->inner());
        case Type::Kind::Pointer: {
            const auto* pointer = type.As<PointerType>();
            return pointer->declared ? TypeId(pointer->declared()) : "object";
        }
        default: return type.Name();
    }
}

Schema JsonSchemaGenerator::Generate(const ClassType& type) {
    Schema schema;
    JsonSchemaGenerator(schema).Describe(type);
    return schema;
}

Schema JsonSchemaGenerator::Generate(const std::vector<std::string>& typeNames) {
    Schema schema;
    // One generator serves all names, so a type that several of them reach is described once. An
    // unknown name is logged and the others still go in.
    JsonSchemaGenerator generator(schema);
    for (const std::string& name : typeNames) {
        if (const ClassType* type = Reflection::GetTypeIncludingFormerNames(name)) {
            generator.Describe(*type);
        } else {
            Log::ErrorFormat("JsonSchemaGenerator: no type is known as '{0}'.", name);
        }
    }
    return schema;
}

std::string JsonSchemaGenerator::Describe(const Type& type) {
    const std::string id = TypeId(type);
    // Also true for a type whose description is still under way, which is what stops recursion.
    if (_schema.types.contains(id)) return id;
    SchemaTypeDefinition definition;
    switch (type.GetKind()) {
        case Type::Kind::Scalar: definition.type = ScalarKind(type.Name()); break;
        case Type::Kind::Enum: {
            definition.type = SchemaTypes::Enum;
            for (const auto& member : type.As<EnumType>()->Members()) {
                // The two lists run in parallel: a name and its number, kept as text, have the
                // same position.
                definition.shownValues.push_back(member.name);
                definition.storedValues.push_back(std::to_string(member.value));
            }
            break;
        }
        case Type::Kind::List: {
            definition.type = SchemaTypes::Array;
            // Filed before its element is described, since the element's class may contain this
            // same list. The element's id is filled in afterwards.
            _schema.types.emplace(id, definition);
            const std::string element = Describe(type.As<ListType>()->element());
            _schema.types[id].elementTypeId = element;
            return id;
        }
        // A wrapper gets no entry of its own; the caller receives the id of the inner type.
        case Type::Kind::Wrapper: return Describe(type.As<WrapperType>()->inner());
        case Type::Kind::Pointer: {
            const auto* pointer = type.As<PointerType>();
            if (!pointer->declared) return "object";
            return Describe(pointer->declared());
        }
        case Type::Kind::Class: {
            const auto& described = *type.As<ClassType>();
            definition.type = SchemaTypes::Object;
            definition.assemblyType = described.FullName();
            // Recursive types find their own entry while their fields are described.
            _schema.types.emplace(id, definition);
            for (const ::Field& field : described.Fields()) {
                if (field.flags & (::Field::CopyOnly | ::Field::Shorthand)) continue;
                const Type& fieldType = field.type();
                // The field's name serves as title until a title annotation replaces it; with
                // several, the last one wins.
                SchemaFieldDefinition entry{.field = field.name, .title = field.name};
                entry.attributes = JsonSchemaAnnotations::Of(described.Info(), field.name);
                for (const JsonAttribute& attribute : entry.attributes) {
                    if (const auto* title = std::get_if<JsonTitleAttribute>(&attribute)) entry.title = title->Title;
                    // A misfit is only logged, and the annotation stays in the schema.
                    if (!Validate(attribute, fieldType))
                        Log::ErrorFormat("JsonSchemaGenerator: '{0}' does not fit the field '{1}.{2}'.",
                                         KeywordOf(attribute), id, field.name);
                }
                entry.possibleTypesId = Describe(fieldType);
                // The declared type may stand for several classes, so each inheriting one is
                // described and offered as a choice. These classes may lead back to this one,
                // whose entry already exists.
                if (const auto* pointer = fieldType.As<PointerType>(); pointer && pointer->declaredInfo) {
                    entry.isGeneric = true;
                    for (const ClassType* concrete : Reflection::GetInheritingTypes(*pointer->declaredInfo))
                        entry.possibleTypes.push_back(Describe(*concrete));
                }
                const std::string path = id + "." + field.name;
                // The entry is looked up again for each field, as the calls to Describe above may
                // have added types in the meantime. For a class Node with a field timeout the path
                // is "Node.timeout".
                _schema.types[id].fields.push_back(path);
                _schema.fields.emplace(path, std::move(entry));
            }
            return id;
        }
        default:
            Log::ErrorFormat("JsonSchemaGenerator: the type '{0}' is neither a class, an interface nor a value.",
                             type.Name());
            // Such a type gets no entry, and a field of it is left with an empty type id.
            return {};
    }
    // Only scalars and enums get here; the other cases return on their own.
    _schema.types.emplace(id, std::move(definition));
    return id;
}

::Json Schema::ToJson() const {
    ::Json json = {{"fields", ::Json::object()}, {"types", ::Json::object()}};
    for (const auto& [path, field] : fields) {
        ::Json entry = {{"possibleTypesId", field.possibleTypesId}, {"title", field.title},
                        {"possibleTypes", field.possibleTypes},     {"field", field.field},
                        {"hideInInspector", field.hideInInspector}, {"isGeneric", field.isGeneric}};
        // Annotations are written after the fixed keys and share their object, so of two with the
        // same keyword the later one remains.
        for (const JsonAttribute& attribute : field.attributes) entry[KeywordOf(attribute)] = AttributeValue(attribute);
        json["fields"][path] = std::move(entry);
    }
    for (const auto& [id, type] : types) {
        ::Json entry = {{"type", type.type}, {"assemblyType", type.assemblyType}};
        // Parts that don't apply to a type are left out rather than written empty.
        if (!type.fields.empty()) entry["fields"] = type.fields;
        if (!type.elementTypeId.empty()) entry["elementType"] = type.elementTypeId;
        if (!type.shownValues.empty()) entry["values"] = {{"shown", type.shownValues}, {"stored", type.storedValues}};
        json["types"][id] = std::move(entry);
    }
    return json;
}

}  // namespace Helvanta::Serialization::Json
