#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "sdk/core/json/JsonSchemaAttributes.h"

class ClassType;
class Type;

namespace Helvanta::Serialization::Json {

// The kinds of value a schema knows.
namespace SchemaTypes {
inline constexpr const char* Object = "object";
inline constexpr const char* Array = "array";
inline constexpr const char* Enum = "enum";
inline constexpr const char* String = "string";
inline constexpr const char* Decimal = "decimal";
inline constexpr const char* Boolean = "boolean";
inline constexpr const char* Integer = "integer";
}  // namespace SchemaTypes

struct SchemaFieldDefinition {
    std::string field;
    std::string title;
    // The id of the field's own type, and every concrete type it may hold when that is not fixed.
    std::string possibleTypesId;
    std::vector<std::string> possibleTypes;
    bool hideInInspector = false;
    bool isGeneric = false;
    std::vector<JsonSchema::JsonAttribute> attributes;
};

struct SchemaTypeDefinition {
    std::string type;
    // The full name that the game knows the type by.
    std::string assemblyType;
    // An object's field paths, in declaration order.
    std::vector<std::string> fields;
    // An array's element type.
    std::string elementTypeId;
    // An enumeration's names and, as text, their numbers.
    std::vector<std::string> shownValues;
    std::vector<std::string> storedValues;
};

// Field paths are "TypeId.field".
struct Schema {
    std::map<std::string, SchemaFieldDefinition> fields;
    std::map<std::string, SchemaTypeDefinition> types;

    ::Json ToJson() const;
};

// Describes configuration classes, and everything their fields use, for the content tools.
class JsonSchemaGenerator {
public:
    static Schema Generate(const ClassType& type);
    // Types by full (or former) name; unknown names are reported and left out.
    static Schema Generate(const std::vector<std::string>& typeNames);

    // "int", "List<int>", or the class's own name.
    static std::string TypeId(const Type& type);

private:
    explicit JsonSchemaGenerator(Schema& schema) : _schema(schema) {}
    // Describes the type once and returns its id; empty for a type that no schema kind fits.
    std::string Describe(const Type& type);

    Schema& _schema;
};

}  // namespace Helvanta::Serialization::Json
