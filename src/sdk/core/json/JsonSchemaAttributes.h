#pragma once

#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

class Type;

namespace Helvanta::Serialization::JsonSchema {

// At which level of detail a content tool shows a field.
enum class DisplayFidelityLevel { All = 0, Default = 1, Advanced = 2, Basic = 3 };

// What configuration fields say about themselves for the content tools' schema. Nothing in the game reads them.
struct JsonTitleAttribute {
    std::string Title;
};
struct JsonDescriptionAttribute {
    std::string Description;
};
struct JsonMinimumAttribute {
    float Value = 0;
    bool Exclusive = false;
};
struct JsonMaximumAttribute {
    float Value = 0;
    bool Exclusive = false;
};
struct JsonAlgorithmMinimumAttribute {
    float Value = 0;
    bool Exclusive = false;
};
struct JsonAlgorithmMaximumAttribute {
    float Value = 0;
    bool Exclusive = false;
};
struct JsonAlgorithmDeviationAttribute {
    float Value = 0;
};
struct JsonAlgorithmPercentageDeviationAttribute {
    float Value = 0;
};
struct JsonMultipleOfAttribute {
    float Value = 0;
};
struct JsonMinLengthAttribute {
    int MinLength = 0;
};
struct JsonMaxLengthAttribute {
    int MaxLength = 0;
};
struct JsonPatternAttribute {
    std::string Pattern;
};
struct JsonUniqueItemsAttribute {};
struct JsonDisableRemoteChangesAttribute {};
struct JsonDisplayFidelityAttribute {
    DisplayFidelityLevel Value = DisplayFidelityLevel::Default;
};
struct JsonTextAreaAttribute {};

using JsonAttribute =
    std::variant<JsonTitleAttribute, JsonDescriptionAttribute, JsonMinimumAttribute, JsonMaximumAttribute,
                 JsonAlgorithmMinimumAttribute, JsonAlgorithmMaximumAttribute, JsonAlgorithmDeviationAttribute,
                 JsonAlgorithmPercentageDeviationAttribute, JsonMultipleOfAttribute, JsonMinLengthAttribute,
                 JsonMaxLengthAttribute, JsonPatternAttribute, JsonUniqueItemsAttribute,
                 JsonDisableRemoteChangesAttribute, JsonDisplayFidelityAttribute, JsonTextAreaAttribute>;

// The schema keyword an annotation stands for: "minimum", or "exclusiveMinimum" when exclusive.
std::string KeywordOf(const JsonAttribute& attribute);
// Whether the annotation fits a field of that type: bounds need a number, a multiple one above zero. Annotations
// without a rule fit any field.
bool Validate(const JsonAttribute& attribute, const Type& fieldType);

// The annotations of fields, by class and field name. A class's description adds its own:
//     JsonSchemaAnnotations::Add<Node>("timeout", {JsonMinimumAttribute{.Value = 0}});
class JsonSchemaAnnotations {
public:
    template <class Class>
    static void Add(std::string field, std::vector<JsonAttribute> attributes) {
        Add(typeid(Class), std::move(field), std::move(attributes));
    }
    static void Add(const std::type_info& type, std::string field, std::vector<JsonAttribute> attributes);
    // Empty for a field without any.
    static const std::vector<JsonAttribute>& Of(const std::type_info& type, std::string_view field);
};

}  // namespace Helvanta::Serialization::JsonSchema
